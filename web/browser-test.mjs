// The browser build played as a phone's player would: in headless Chromium,
// against the page served on 127.0.0.1. Reads the game's trace on the
// console and writes screenshots to build-web/shots (or PINFOLD_WEB_SHOTS).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { GamePage, pageDir, phone, servePage, startBrowser } from './harness.mjs';

const shots = path.resolve(process.env.PINFOLD_WEB_SHOTS || path.join(pageDir, '..', 'shots'));
const store = '/libsdl/Pinfold/Pinfold/prefs-heroes.sqlite';

describe('the game in a phone\'s browser', { concurrency: false }, () => {
  let served, browser, game, url;

  before(async () => {
    fs.mkdirSync(shots, { recursive: true });
    served = await servePage();
    url = served.url;
    browser = await startBrowser();
    const page = await browser.newPage();
    await page.setViewport(phone);
    game = new GamePage(page);
  });

  after(async () => {
    await browser?.close();
    served?.server.close();
  });

  const shot = (name) => game.page.screenshot({ path: path.join(shots, name) });

  it('opens on the home screen of a fresh player', async () => {
    const stats = await game.open(url);
    await game.scene(0);
    assert.equal(await game.text('Levelno'), 'Level 1');
    // The canvas fills the window; the game letterboxes inside it.
    // Its pixels are the window's at the phone's pixel ratio, or fewer on a
    // GPU that is really the CPU.
    await game.page.waitForFunction(() => {
      const c = document.getElementById('canvas');
      return c.width === Math.floor(c.clientWidth * window.pinfold.stats().renderScale);
    }, { timeout: 5000, polling: 50 });
    const box = await game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.clientWidth, h: c.clientHeight, pw: c.width, ph: c.height, ...window.pinfold.stats() };
    });
    assert.deepEqual([box.w, box.h], [phone.width, phone.height]);
    const scale = box.softwareGpu ? Math.min(phone.deviceScaleFactor, Math.floor(4 * Math.sqrt(200000 / (phone.width * phone.height))) / 4)
                                  : phone.deviceScaleFactor;
    assert.equal(box.renderScale, scale, `drawn at ${box.renderScale} on ${box.gpu}`);
    assert.deepEqual([box.pw, box.ph], [Math.floor(phone.width * scale), Math.floor(phone.height * scale)]);
    console.log(`# first frame ${stats.firstFrameMs.toFixed(0)} ms after navigation; drawn at ${scale}x on ${box.gpu}`);
    await game.wait(500);
    await shot('home.png');
  });

  it('plays level 1 by touch: Play, then the pin', async () => {
    await game.touch('Play');
    // The sound goes out through WebAudio. (Headless Chromium lets a page play
    // at once; a phone's browser starts it at this first touch.)
    assert.equal(await game.audioState(), 'running');
    await game.event((e) => e.ev === 'tap' && e.object === 'Play' && e.accepted, 'a tap on Play');
    await game.scene(1);
    await game.wait(600);
    await shot('level1-before.png');

    const pin = await game.touch('PinParent1');
    assert.ok(pin.right > pin.left && pin.bottom > pin.top);
    // The trace names what the touch hit: the pin's bar.
    await game.event((e) => e.ev === 'tap' && e.object === 'Bar' && e.accepted, 'the pin taken');
    await game.event((e) => e.ev === 'static' && e.class === 'Lv1' && e.name === 'pin1' && e.value, 'the pin pulled');
    // One touch is one tap: the browser's own mouse events after a touch must not tap again.
    assert.equal(game.trace.filter((e) => e.ev === 'tap').length, 2);
    // The button's selection tick, then the pin's soft tick, on the phone's motor.
    assert.deepEqual(await game.vibrations(), [[40], [25]]);
    await game.wait(700);
    await shot('level1-after.png');
  });

  it('clears level 1 and shows the clear popup', async () => {
    await game.event((e) => e.ev === 'outcome' && e.result === 'clear' && e.level === 1, 'level 1 cleared');
    await game.event((e) => e.ev === 'show' && e.object === 'LevelFrame/Popups/LevelClearPopup', 'the clear popup');
    await game.event((e) => e.ev === 'pref' && e.key === 'LevelNo' && e.value === 2, '"LevelNo" 2 stored');
    await game.wait(800);
    await shot('clear-popup.png');
  });

  it('takes Continue from a mouse, saves the coins as they land and goes on to level 2', async () => {
    // Every write-back to IndexedDB, and the frame it started in.
    await game.page.evaluate(() => {
      const fs = Module.FS, sync = fs.syncfs.bind(fs);
      const log = (window.pinfoldSyncs = { started: [], inFlight: 0, most: 0 });
      fs.syncfs = (populate, done) => {
        log.started.push(window.pinfold.stats().frames);
        log.most = Math.max(log.most, ++log.inFlight);
        sync(populate, (err) => { log.inFlight--; done(err); });
      };
    });
    const prefsBefore = game.trace.filter((e) => e.ev === 'pref').length;
    await game.click('Continue');
    await game.event((e) => e.ev === 'tap' && e.object === 'Continue' && e.accepted, 'a click on Continue');
    await game.event((e) => e.ev === 'scene' && e.index === 2, 'level 2', 20000);
    await game.saved();

    const writes = game.trace.filter((e) => e.ev === 'pref').length - prefsBefore;
    const coins = game.trace.filter((e) => e.ev === 'pref' && e.key === 'Coins');
    assert.equal(coins.at(-1).value, 100);
    const syncs = await game.page.evaluate(() => window.pinfoldSyncs);
    assert.ok(syncs.started.length > 0, 'the coins were written back');
    assert.ok(syncs.started.length <= writes, `${syncs.started.length} write-backs for ${writes} sets`);
    console.log(`# ${writes} sets written back in ${syncs.started.length} syncs`);
    assert.equal(syncs.most, 1, 'one write-back at a time');
    assert.equal(new Set(syncs.started).size, syncs.started.length, 'at most one write-back starts in a frame');
  });

  it('keeps the progress through a reload', async () => {
    await game.saved();
    await game.reload();
    await game.scene(0);
    assert.equal(await game.text('Levelno'), 'Level 2');
    assert.ok(!game.trace.some((e) => e.ev === 'pref' && e.key === 'LevelNo'),
              'the stored level was read, not written anew');
    await shot('home-after-reload.png');
  });

  it('opens the privacy policy in a new tab and keeps the back key for the closed popup', async () => {
    await game.touch('SettingsOpen');
    await game.event((e) => e.ev === 'show' && e.object.endsWith('Settingspopup'), 'the settings popup');
    await game.wait(300);
    // The address the settings name (a tab starts blank, then goes there).
    const opened = browser.waitForTarget((t) => t.type() === 'page' && /^https:\/\//.test(t.url()), { timeout: 5000 });
    // The game acts when the finger comes down, so the tab opens while it is
    // still on the glass; it lifts once the test is back on the game's tab.
    const link = await game.tapArea('PrivacyPolicy');
    await game.page.touchscreen.touchStart(link.x, link.y);
    const tab = await opened;
    // Behind the new tab the game gets no frames; its sound stops with it.
    await game.page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended', { timeout: 5000 });
    await (await tab.page())?.close();
    await game.page.bringToFront();
    await game.page.waitForFunction(() => document.visibilityState === 'visible', { timeout: 5000 });
    await game.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
    await game.page.touchscreen.touchEnd();

    // With the popup open the back key does nothing, as on the desktop.
    await game.page.keyboard.press('Escape');
    await game.wait(300);
    assert.ok(!game.trace.some((e) => e.ev === 'quit'));
    await game.touch('SettingsClose');
    await game.event((e) => e.ev === 'hide' && e.object.endsWith('Settingspopup'), 'the popup closed');
    await game.page.keyboard.press('Escape');
    await game.event((e) => e.ev === 'quit', 'the game ending on the back key');
    await game.page.waitForFunction(() => document.getElementById('notice').textContent.includes('Thanks for playing'),
                                    { timeout: 5000 });
  });

  it('says so on the page when the address names a family the game lacks', async () => {
    await game.page.goto(url + '?pack=nosuch');
    await game.page.waitForFunction(() => document.getElementById('notice').textContent.includes('unknown pack'),
                                    { timeout: 30000 });
  });

  it('opens the sheep family\'s home screen from its address', async (t) => {
    game.trace = [];
    await game.page.goto(url + '?test&pack=sheep');
    const state = await game.page.waitForFunction(() => {
      const notice = document.getElementById('notice').textContent;
      if (notice.includes('unknown pack')) return 'missing';
      return window.pinfold.stats().firstFrameMs !== null ? 'shown' : false;
    }, { timeout: 30000, polling: 50 });
    if ((await state.jsonValue()) === 'missing') {
      t.skip('the content has no sheep family yet');
      return;
    }
    await game.event((e) => e.ev === 'scene' && e.index === 0, 'the sheep home screen');
    // A family of its own keeps a store of its own: a fresh player here.
    assert.equal(await game.text('Levelno'), 'Level 1');
    await game.touch('Play');
    await game.scene(1);
    await game.wait(600);
    await shot('sheep-level1.png');
  });

  it('offers the family choice on the home screen and remembers it across reloads', async () => {
    // The family a switch went to, once its own home screen is up.
    const switchedTo = async (pack) => {
      await game.event((e) => e.ev === 'pack' && e.pack === pack && !e.from, `the switch to ${pack}`);
      const at = game.trace.findIndex((e) => e.ev === 'pack' && e.pack === pack);
      await game.event((e) => e.ev === 'scene' && e.index === 0 && game.trace.indexOf(e) > at, `the ${pack} home screen`);
      await game.saved();
    };
    const opened = (pack, from) => game.event((e) => e.ev === 'pack' && e.pack === pack && e.from === from,
                                              `${pack} opened (${from})`);

    await game.open(url);
    await opened('heroes', 'default');
    await game.scene(0);
    assert.equal(await game.text('Levelno'), 'Level 2');
    await game.wait(400);
    await shot('home-family-choice.png');

    await game.touch('SheepBadge');
    await switchedTo('sheep');
    assert.equal(await game.text('Levelno'), 'Level 1', 'the sheep keep their own progress');
    await game.reload();
    await opened('sheep', 'remembered');
    await game.scene(0);
    await game.wait(400);
    await shot('home-sheep-remembered.png');

    // Going back finds the hero pair's progress as it was left.
    await game.touch('HeroesBadge');
    await switchedTo('heroes');
    assert.equal(await game.text('Levelno'), 'Level 2');

    // An address that names a family follows the choice made on it.
    await game.open(url, '?test&pack=heroes');
    await opened('heroes', 'option');
    await game.scene(0);
    await game.touch('SheepBadge');
    await switchedTo('sheep');
    assert.equal(new URL(game.page.url()).searchParams.get('pack'), 'sheep');
    await game.reload();
    await opened('sheep', 'option');
    await game.scene(0);
    // Back to the hero pair, which the cases below expect to open on.
    await game.touch('HeroesBadge');
    await switchedTo('heroes');
    assert.equal(new URL(game.page.url()).searchParams.get('pack'), 'heroes');
  });

  it('plays on where the browser keeps no saves, and says so', async () => {
    const page = await browser.newPage();
    await page.setViewport(phone);
    await page.evaluateOnNewDocument(() => { delete window.indexedDB; });
    const bare = new GamePage(page);
    await bare.open(url);
    await bare.scene(0);
    assert.equal(await bare.text('Levelno'), 'Level 1');
    const toast = await page.$eval('#toast', (t) => ({ text: t.textContent, shown: t.className === 'shown' }));
    assert.ok(toast.shown && toast.text.includes('progress will be lost'), JSON.stringify(toast));
    await page.close();
    await game.page.bringToFront();
  });

  it('moves a damaged store aside and starts afresh, as on the desktop', async () => {
    await game.open(url);
    await game.page.evaluate(async (file) => {
      Module.FS.writeFile(file, 'these bytes are not a preferences store, and there are enough of them to look like one');
      await new Promise((resolve, reject) => Module.FS.syncfs(false, (err) => (err ? reject(err) : resolve())));
    }, store);
    await game.reload();
    await game.scene(0);
    const notice = await game.line((l) => l.includes('was unreadable') && l.includes('moved it to'), 'the notice');
    assert.equal(game.trace.filter((e) => e.ev === 'log' && e.text.includes('was unreadable')).length, 1, 'one notice');
    assert.match(notice, /prefs-heroes\.sqlite\.broken-\d{8}-\d{6}/);
    assert.equal(await game.text('Levelno'), 'Level 1');
    const files = await game.page.evaluate(() => Module.FS.readdir('/libsdl/Pinfold/Pinfold'));
    assert.ok(files.some((f) => f.startsWith('prefs-heroes.sqlite.broken-')), files.join(' '));
  });
});
