// What the browser test and the frame benchmark share: a static server for
// the page on 127.0.0.1, Debian's Chromium started headless, and a page
// wrapper that reads the game's trace from the console.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const pageDir = path.resolve(process.env.PINFOLD_PAGE_DIR || path.join(here, '..', 'build-web', 'page'));

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves the page's folder and nothing outside it.
export async function servePage(root = pageDir) {
  if (!fs.existsSync(path.join(root, 'index.html'))) throw new Error(`no page in ${root}: run scripts/web.sh first`);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const rel = decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname);
    const file = path.resolve(root, '.' + rel);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

function chromiumPath() {
  if (process.env.PINFOLD_CHROMIUM) return process.env.PINFOLD_CHROMIUM;
  // Debian's /usr/bin/chromium is a wrapper script around this binary.
  if (fs.existsSync('/usr/lib/chromium/chromium')) return '/usr/lib/chromium/chromium';
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const p = path.join(dir, 'chromium');
    if (fs.existsSync(p)) return p;
  }
  throw new Error('no chromium found: install Debian\'s chromium or set PINFOLD_CHROMIUM');
}

// A headless Chromium with a profile of its own (removed on close), WebGL on
// the CPU, and none of the background traffic a closed network refuses.
export async function startBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pinfold-chromium-'));
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic', '--no-first-run'];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profile,
                                           args, protocolTimeout: 60000 });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A phone in portrait: touch events, a mobile viewport.
export const phone = { width: 412, height: 915, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

export class GamePage {
  constructor(page) {
    this.page = page;
    this.trace = [];
    this.lines = [];
    this.errors = [];
    page.on('console', (msg) => {
      const text = msg.text();
      this.lines.push(text);
      if (text.startsWith('{"t":')) {
        try { this.trace.push(JSON.parse(text)); } catch { /* a line cut short is no event */ }
      }
    });
    page.on('pageerror', (e) => this.errors.push(e.message));
    // The phone's vibration motor, as the page asks for it.
    page.evaluateOnNewDocument(() => {
      window.pinfoldVibrations = [];
      navigator.vibrate = (pattern) => { window.pinfoldVibrations.push(pattern); return true; };
    });
  }

  vibrations() { return this.page.evaluate(() => window.pinfoldVibrations); }

  audioState() { return this.page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none'); }

  // Loads the page (a query such as "?test") and waits for the first frame.
  async open(url, query = '?test') {
    this.trace = [];
    this.lines = [];
    await this.page.goto(url + query, { waitUntil: 'load' });
    return this.firstFrame();
  }

  async reload() {
    this.trace = [];
    this.lines = [];
    await this.page.reload({ waitUntil: 'load' });
    return this.firstFrame();
  }

  async firstFrame() {
    await this.page.waitForFunction(() => window.pinfold && window.pinfold.stats().firstFrameMs !== null,
                                    { timeout: 30000, polling: 50 });
    return this.stats();
  }

  stats() { return this.page.evaluate(() => window.pinfold.stats()); }

  // Waits until an event of the trace matches; returns it.
  async event(match, what, timeoutMs = 15000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const found = this.trace.find(match);
      if (found) return found;
      if (this.errors.length) throw new Error(`the page failed: ${this.errors.join('; ')}`);
      if (Date.now() > until) throw new Error(`no ${what} within ${timeoutMs / 1000} s`);
      await new Promise((r) => setTimeout(r, 25));
    }
  }

  async line(match, what, timeoutMs = 15000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const found = this.lines.find(match);
      if (found) return found;
      if (Date.now() > until) throw new Error(`no ${what} within ${timeoutMs / 1000} s`);
      await new Promise((r) => setTimeout(r, 25));
    }
  }

  scene(index) { return this.event((e) => e.ev === 'scene' && e.index === index, `scene ${index}`); }

  // Where a tap reaches the active object of that name, in page pixels.
  async tapArea(name) {
    const area = await this.page.evaluate((n) => window.pinfold.tapArea(n), name);
    if (!area) throw new Error(`nothing of "${name}" can be tapped now`);
    return area;
  }

  async touch(name) {
    const a = await this.tapArea(name);
    await this.page.touchscreen.tap(a.x, a.y);
    return a;
  }

  async click(name) {
    const a = await this.tapArea(name);
    await this.page.mouse.click(a.x, a.y);
    return a;
  }

  text(name) { return this.page.evaluate((n) => window.pinfold.text(n), name); }

  // Waits until every committed set has been written back to IndexedDB.
  async saved() {
    await this.page.waitForFunction(() => !window.pinfold.stats().savePending, { timeout: 10000, polling: 20 });
  }

  async wait(ms) { await new Promise((r) => setTimeout(r, ms)); }
}

// CPU time (ms) spent so far by the browser's GPU process and by its page
// processes. Divided by the frames drawn meanwhile, it says what a frame
// costs even on a busy machine, where the time between frames says more of
// the other work than of ours. Linux only (null elsewhere).
export function processCpuMs(browser) {
  const root = browser.process()?.pid;
  if (!root || !fs.existsSync('/proc/self/stat')) return null;
  const tick = 10;  // ms per clock tick: USER_HZ is 100 on Linux
  const kids = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      // The command name may hold spaces: the fields start after its ')'.
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmd = fs.readFileSync(`/proc/${name}/cmdline`, 'utf8');
      kids.set(Number(name), { ppid: Number(f[1]), cpu: (Number(f[11]) + Number(f[12])) * tick, cmd });
    } catch { /* gone meanwhile */ }
  }
  const of = (pid) => {
    for (let p = kids.get(pid)?.ppid; p; p = kids.get(p)?.ppid) if (p === root) return true;
    return false;
  };
  const sum = { gpu: 0, page: 0 };
  for (const [pid, k] of kids) {
    if (!of(pid)) continue;
    if (k.cmd.includes('--type=gpu-process')) sum.gpu += k.cpu;
    else if (k.cmd.includes('--type=renderer')) sum.page += k.cpu;
  }
  return sum;
}
