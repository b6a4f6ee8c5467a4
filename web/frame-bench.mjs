// Measures the page in headless Chromium (WebGL on SwiftShader) by its own
// frame timer: the time from navigation to the first frame of the home
// screen, and frame times on the home screen and in every level while its
// pins are pulled. Prints medians; asserts nothing.
//
//   node frame-bench.mjs [--loads N] [--levels 1-30] [--scale 1] [--pack heroes] [--render R]
//
// --scale is the phone's device pixel ratio; --render sets the pixels the
// game draws per CSS pixel (the page's "?scale="), else the page chooses.
import { GamePage, phone, processCpuMs, servePage, startBrowser } from './harness.mjs';

const opt = { loads: 5, levels: '1-30', scale: 1, pack: '', render: '' };
for (let i = 2; i < process.argv.length; i += 2) opt[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const [firstLevel, lastLevel] = String(opt.levels).split('-').map(Number);
const viewport = { ...phone, deviceScaleFactor: Number(opt.scale) };

const median = (xs) => {
  const s = xs.filter((x) => x !== null).sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : null;
};
const ms = (x) => (x === null ? '-' : x.toFixed(1));

const scaleQuery = opt.render ? `scale=${opt.render}` : '';
const query = (q) => (q || scaleQuery ? '?' + [q, scaleQuery].filter(Boolean).join('&') : '');

const served = await servePage();

// A new profile per load: a player's first visit, nothing cached.
const firstFrames = [];
for (let i = 0; i < Number(opt.loads); ++i) {
  const browser = await startBrowser();
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const game = new GamePage(page);
  firstFrames.push((await game.open(served.url, query(''))).firstFrameMs);
  await browser.close();
}
console.log(`first frame after navigation (fresh profile): median ${ms(median(firstFrames))} ms ` +
            `of ${firstFrames.map((x) => x.toFixed(0)).join(', ')}`);

const browser = await startBrowser();
let game = null;
async function freshPage() {
  if (game) await game.page.close().catch(() => {});
  const page = await browser.newPage();
  await page.setViewport(viewport);
  game = new GamePage(page);
}
await freshPage();

async function measure(seconds, during) {
  await game.page.evaluate(() => window.pinfold.resetStats());
  const cpu0 = processCpuMs(browser), frames0 = (await game.stats()).frames;
  const end = Date.now() + seconds * 1000;
  if (during) await during();
  if (Date.now() < end) await game.wait(end - Date.now());
  const s = await game.stats();
  const cpu1 = processCpuMs(browser), frames = s.frames - frames0;
  if (cpu0 && cpu1 && frames > 0) {
    s.gpuCpuMs = (cpu1.gpu - cpu0.gpu) / frames;
    s.pageCpuMs = (cpu1.page - cpu0.page) / frames;
  }
  return s;
}

const row = (name, s) =>
  console.log(`${name.padEnd(10)} frame ${ms(s.medianFrameMs)} ms (p95 ${ms(s.p95FrameMs)}), ` +
              `${s.fps ? s.fps.toFixed(1) : '-'} fps; work ${ms(s.medianWorkMs)} ms (p95 ${ms(s.p95WorkMs)}); ` +
              `CPU per frame: GPU process ${ms(s.gpuCpuMs ?? null)} ms, page ${ms(s.pageCpuMs ?? null)} ms`);

await game.open(served.url, query(''));
await game.wait(1000);
const drawn = await game.stats();
console.log(`viewport ${viewport.width}x${viewport.height} at ${viewport.deviceScaleFactor}x, ` +
            `drawn at ${drawn.renderScale}x on ${drawn.gpu}`);
row('home', await measure(5));

const levels = [];
async function measureLevel(level) {
  await game.open(served.url, query(`test&level=${level}${opt.pack ? `&pack=${opt.pack}` : ''}`));
  await game.wait(300);
  // Finding where taps reach holds the page up for a while, so it is done
  // before the measured seconds.
  const pins = [];
  for (let pin = 1; pin <= 8; ++pin) {
    const area = await game.page.evaluate((n) => window.pinfold.tapArea(n), `PinParent${pin}`);
    if (area) pins.push(area);
  }
  await game.wait(300);
  const s = await measure(4, async () => {
    // Every pin in turn, so what they hold falls, pours and burns while measured.
    for (const area of pins) {
      await game.page.touchscreen.tap(area.x, area.y);
      await game.wait(400);
    }
  });
  row(`level ${level}`, s);
  levels.push({ level, stats: s });
}
for (let level = firstLevel; level <= lastLevel; ++level) {
  try {
    await measureLevel(level);
  } catch (e) {
    console.log(`level ${level}: not measured (${e.message.split('\n')[0]})`);
    await freshPage();
  }
}
// The slowest levels by the time between frames, and by what a frame costs
// the browser's processes (the fairer order on a busy machine).
const cost = (s) => (s.gpuCpuMs ?? 0) + (s.pageCpuMs ?? 0);
for (const [what, key] of [['slowest', (x) => x.stats.medianFrameMs], ['costliest', (x) => cost(x.stats)]])
  for (const x of [...levels].sort((a, b) => key(b) - key(a)).slice(0, 3)) row(`${what}: level ${x.level}`, x.stats);

await browser.close();
served.server.close();
