// Plays the page in headless Chromium as a phone would (390 x 844 at three device pixels a CSS
// pixel, touch, a phone's user agent, WebGL 2 through SwiftShader) and checks what a player meets:
// the first screen, PLAY, turning a cube, a whole autopilot run against the native game's record,
// progress over a reload, pausing in the background, playing offline, and the messages in words.
// node web/tests/browser_test.mjs [--site DIR] [--native BINARY] [--screenshots DIR] [--only TEXT]
// (QUARTERTURN_SCREENSHOTS also names the screenshots' folder). One line per case; exits 1 on a
// failure.
import { spawn, execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';
import { differences } from '../compare_records.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const { values: options } = parseArgs({
  options: {
    site: { type: 'string', default: join(root, 'build/web/site') },
    native: { type: 'string' },
    screenshots: { type: 'string', default: process.env.QUARTERTURN_SCREENSHOTS },
    only: { type: 'string' },
  },
});
const scratch = mkdtempSync(join(tmpdir(), 'quarterturn-browser-test.'));
const screenshots = resolve(options.screenshots ??
                            mkdtempSync(join(tmpdir(), 'quarterturn-screenshots.')));
mkdirSync(screenshots, { recursive: true });

const PHONE = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
    'Chrome/156.0.0.0 Mobile Safari/537.36',
};
const SECOND = 1000;
const SEED = 5;
// A whole run on a software renderer, even stepping many frames at a time, takes a while.
const RUN_TIMEOUT = 240 * SECOND;
const LOAD_TIMEOUT = 60 * SECOND;
// content/difficulties.json's doubleClickTime of 0.5 s in the game's 60 steps a second, and a margin.
const DOUBLE_CLICK_STEPS = 40;

class Failure extends Error {}

function check(condition, message) {
  if (!condition) throw new Failure(message);
}

// ---- The site, served from a copy so a case may change it as a new build would.

function copySite() {
  const copy = mkdtempSync(join(scratch, 'site.'));
  cpSync(options.site, copy, { recursive: true });
  return copy;
}

// The page's stamp, as the build runs it: the service worker learns the folder's files anew.
function stampSite(site) {
  execFileSync('cmake', [`-DPAGE=${join(root, 'web/page')}`, `-DSITE=${site}`, '-P',
                         join(root, 'web/page/stamp_site.cmake')]);
}

async function serve(site, port = 0) {
  const server = spawn('python3', [join(root, 'web/serve.py'), site, '--port', String(port)],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const firstLine = await new Promise((done, fail) => {
    createInterface({ input: server.stdout }).once('line', done);
    server.once('exit', (code) => fail(new Failure(`the page's server stopped (${code})`)));
  });
  const url = /(http:\/\/\S+)/.exec(firstLine)?.[1];
  check(url, `the page's server said "${firstLine}" instead of its address`);
  const stop = async () => {
    if (server.exitCode !== null || server.signalCode !== null) return;
    const exited = new Promise((done) => server.once('exit', done));
    server.kill();
    await exited;
  };
  return { url, port: Number(new URL(url).port), stop };
}

if (!['index.html', 'quarterturn-page.js'].every((file) => existsSync(join(options.site, file)))) {
  console.log(`${options.site} holds no built page: build the web version first (scripts/web)`);
  process.exit(1);
}

// ---- The browser and the game's record.

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--autoplay-policy=no-user-gesture-required'],
});

// A page with its console kept, so a failure can say what the game printed.
async function phonePage(context) {
  const page = await context.newPage();
  await page.emulate(PHONE);
  page.lines = [];
  page.on('console', (message) => page.lines.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => page.lines.push(`page error: ${error.message}`));
  return page;
}

async function openGame(context, url, query = '') {
  const page = await phonePage(context);
  await page.goto(`${url}${query}`, { waitUntil: 'load' });
  await waitForGame(page, 'the first frame', (q) => q.ready, LOAD_TIMEOUT);
  return page;
}

function snapshot(page) {
  return page.evaluate(() => {
    if (!window.quarterturn) return 'window.quarterturn is not there';
    const { runs, ...rest } = window.quarterturn;
    return JSON.stringify({ ...rest, runs: runs?.length });
  }).catch((error) => `unreadable (${error.message})`);
}

// Waits until test(window.quarterturn, arg) holds; on a timeout says what the game's record and
// console were.
async function waitForGame(page, what, test, timeout, arg = null) {
  try {
    await page.waitForFunction(
        (source, value) => window.quarterturn && new Function(`return ${source}`)()(window.quarterturn, value),
        { timeout, polling: 100 }, test.toString(), arg);
  } catch (error) {
    const message = await page.$eval('#message:not([hidden])', (m) => m.textContent.trim())
        .catch(() => '');
    throw new Failure(`no ${what} within ${timeout / SECOND} s` +
                      (message ? `; the page says "${message}"` : '') +
                      `; the game's record: ${await snapshot(page)}` +
                      `; its console's last lines:\n    ${page.lines.slice(-8).join('\n    ')}`);
  }
}

// A run opens on its start popup: PLAY on it starts the clock.
async function startRun(page) {
  await waitForGame(page, 'run with its start popup or under way',
                    (q) => q.scene === 'run' && (q.playButton || (!q.popup && !q.paused)),
                    LOAD_TIMEOUT);
  const { playButton } = await record(page);
  if (playButton) await page.touchscreen.tap(playButton.x, playButton.y);
  await waitForGame(page, 'run under way', (q) => !q.popup && !q.paused, LOAD_TIMEOUT);
}

function record(page) {
  return page.evaluate(() => window.quarterturn);
}

// The record the game writes next, taken as soon as it is written: the game writes it five times a
// second, and a cube ahead moves down the screen as the runner runs, so an older one can send a
// finger to where the cube was.
async function freshRecord(page) {
  const { frame } = await record(page);
  await page.waitForFunction((written) => window.quarterturn.frame !== written,
                             { polling: 'raf', timeout: 10 * SECOND }, frame);
  return record(page);
}

async function screenshot(page, name) {
  const file = join(screenshots, `${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

// How many clearly different colours a screenshot shows, on a grid across it: a screen the game
// drew has its sky, track, cubes and button; a failed draw is one colour, or two.
async function coloursIn(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    for (let y = 0; y < image.height; y += 8) {
      for (let x = 0; x < image.width; x += 8) {
        const i = 4 * (y * image.width + x);
        colours.add(`${pixels[i] >> 4},${pixels[i + 1] >> 4},${pixels[i + 2] >> 4}`);
      }
    }
    return colours.size;
  }, png);
}

// The native game's record on a save of its own, played once per session in turn: session 2 is
// what the same seed plays on the progress session 1 left.
const nativeSessions = [];
function nativeRun(session) {
  check(options.native, 'give the native game (--native BINARY) to compare the page\'s runs with');
  const save = join(scratch, 'native-save');
  while (nativeSessions.length < session) {
    const output = execFileSync(options.native, ['--headless', '--autopilot', '--runs', '1',
                                                 '--seed', String(SEED), '--scene', 'run', '--json',
                                                 '--save-dir', save], { encoding: 'utf8' });
    const line = output.split('\n').reverse().find((l) => l.startsWith('{'));
    check(line, `the native game printed no record:\n${output}`);
    nativeSessions.push(JSON.parse(line).run_log[0]);
  }
  return nativeSessions[session - 1];
}

function sameRun(native, web, what) {
  check(web, `${what}: the page recorded no run`);
  const found = differences(native, web);
  check(found.length === 0,
        `${what} played differently from the native game (native against page):\n    ` +
            found.join('\n    '));
}

const AUTOPILOT_RUN = `?autopilot=1&seed=${SEED}&scene=run&runs=1&fast=1`;

// ---- The cases, each on a browser context of its own (its own storage and service worker).

const cases = [
  {
    name: 'the address\'s query becomes the game\'s arguments',
    async run({ context, url }) {
      const page = await openGame(context, url, '?scene=boot');
      const table = [
        ['', []],
        ['?autopilot=1', ['--autopilot']],
        ['?autopilot=0', []],
        ['?seed=1&runs=1&frames=600', ['--seed', '1', '--runs', '1', '--frames', '600']],
        [AUTOPILOT_RUN,
         ['--autopilot', '--seed', String(SEED), '--scene', 'run', '--runs', '1', '--fast']],
        ['?scene=island&utm_source=share', ['--scene', 'island']],
      ];
      for (const [query, expected] of table) {
        const found = await page.evaluate((q) => argumentsFromQuery(q), query);
        check(JSON.stringify(found) === JSON.stringify(expected),
              `"${query}" gave ${JSON.stringify(found)}, not ${JSON.stringify(expected)}`);
      }
      const given = await openGame(context, url, '?scene=boot&seed=12');
      const passed = await given.evaluate(() => Module.arguments);
      check(JSON.stringify(passed) === JSON.stringify(['--scene', 'boot', '--seed', '12']),
            `the game was given ${JSON.stringify(passed)}`);
    },
  },
  {
    name: 'the page loads and the first screen fills the phone, upright and sideways',
    async run({ context, url }) {
      // The code's and the content's downloads slowed to about three seconds, so the bar is
      // seen moving.
      const page = await phonePage(context);
      let size = 0;
      for (const file of ['quarterturn-page.wasm', 'quarterturn-page.data']) {
        size += Number((await fetch(`${url}${file}`, { method: 'HEAD' })).headers.get('content-length'));
      }
      // Set on a document of the site's origin: on a blank page it is lost with the first
      // navigation, which changes processes.
      await page.goto(`${url}icon.svg`);
      await page.emulateNetworkConditions({ download: size / 3, upload: size / 3, latency: 0 });
      await page.goto(`${url}?scene=boot`, { waitUntil: 'domcontentloaded' });
      await page.waitForFunction(() => {
        const shown = Number(document.getElementById('loading').getAttribute('aria-valuenow'));
        return shown >= 25 && shown <= 75;
      }, { timeout: LOAD_TIMEOUT, polling: 50 }).catch(() => {
        throw new Failure('the loading bar did not move while the content downloaded');
      });
      await screenshot(page, 'loading');
      const status = await page.$eval('#loading-status', (s) => s.textContent);
      check(/of [\d.]+ MB/.test(status), `while loading, the page says "${status}"`);
      await page.emulateNetworkConditions(null);
      await waitForGame(page, 'first frame', (q) => q.ready, LOAD_TIMEOUT);
      const layout = () => page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return {
          box: [box.left, box.top, box.width, box.height],
          pixels: [canvas.width, canvas.height],
          view: [innerWidth, innerHeight, devicePixelRatio],
          scrolls: document.scrollingElement.scrollHeight > innerHeight ||
              document.scrollingElement.scrollWidth > innerWidth,
          touchAction: getComputedStyle(canvas).touchAction,
          loadingShown: getComputedStyle(document.getElementById('loading')).display !== 'none',
          loaded: document.getElementById('loading').getAttribute('aria-valuenow'),
          message: !document.getElementById('message').hidden,
          viewport: document.querySelector('meta[name=viewport]').content,
          safeArea: quarterturnSafeArea(),
        };
      });
      const upright = await layout();
      check(!upright.loadingShown && upright.loaded === '100',
            `the loading screen is still up, or its bar stopped at ${upright.loaded}%`);
      check(!upright.message, 'the page shows a message over the game');
      check(upright.touchAction === 'none', `the canvas lets the browser have its touches (${upright.touchAction})`);
      check(upright.viewport.includes('user-scalable=no') && upright.viewport.includes('viewport-fit=cover'),
            `the page may be zoomed: ${upright.viewport}`);
      check(!upright.scrolls, 'the page scrolls');
      check(['top', 'right', 'bottom', 'left'].every((edge) => upright.safeArea[edge] === 0),
            `a phone without a notch has safe-area insets ${JSON.stringify(upright.safeArea)}`);
      const shot = await screenshot(page, 'first-screen-upright');
      check(JSON.stringify(upright.box) === JSON.stringify([0, 0, 390, 844]),
            `the canvas covers ${upright.box} of the 390 x 844 screen`);
      check(JSON.stringify(upright.pixels) === JSON.stringify([1170, 2532]),
            `the canvas draws ${upright.pixels} pixels, not the screen's 1170 x 2532`);
      const colours = await coloursIn(page);
      check(colours >= 8, `the first screen is nearly one colour (${colours} colours; see ${shot})`);
      check((await record(page)).playButton, 'the first screen shows no PLAY button');

      await page.setViewport({ ...PHONE.viewport, width: 844, height: 390 });
      const turnedAt = (await record(page)).frame;
      await waitForGame(page, 'frame after turning the phone', (q, frame) => q.frame > frame + 5,
                        LOAD_TIMEOUT, turnedAt);
      const sideways = await layout();
      await screenshot(page, 'first-screen-sideways');
      check(JSON.stringify(sideways.box) === JSON.stringify([0, 0, 844, 390]),
            `sideways, the canvas covers ${sideways.box} of the 844 x 390 screen`);
      check(JSON.stringify(sideways.pixels) === JSON.stringify([2532, 1170]),
            `sideways, the canvas draws ${sideways.pixels} pixels, not 2532 x 1170`);
      check(!sideways.scrolls, 'sideways, the page scrolls');
    },
  },
  {
    name: 'a tap on PLAY reaches the run',
    async run({ context, url }) {
      const page = await openGame(context, url, '?scene=boot');
      await waitForGame(page, 'PLAY button', (q) => q.playButton && q.scene === 'boot', LOAD_TIMEOUT);
      const { playButton } = await record(page);
      await page.touchscreen.tap(playButton.x, playButton.y);
      // The first screen's PLAY opens the island, whose PLAY starts a run.
      await waitForGame(page, 'island with its PLAY button',
                        (q) => q.scene === 'island' && q.playButton, LOAD_TIMEOUT);
      await screenshot(page, 'island-after-play');
      const { playButton: islandPlay } = await record(page);
      await page.touchscreen.tap(islandPlay.x, islandPlay.y);
      await waitForGame(page, 'run after tapping PLAY', (q) => q.scene === 'run', LOAD_TIMEOUT);
      await screenshot(page, 'run-after-play');
    },
  },
  {
    name: 'a touch drag on a cube turns that cube',
    async run({ context, url }) {
      // Endless, so the runner is still running whenever the finger comes.
      const page = await openGame(context, url, '?scene=run&endless=1');
      await startRun(page);
      // The tap on PLAY was a press too.
      let pressedAtStep = (await record(page)).steps;
      for (const [direction, dy] of [['up', -1], ['down', 1]]) {
        await waitForGame(page, 'cube to turn', (q) => q.turnableCube && !q.popup, LOAD_TIMEOUT);
        // A second press within the double-click time is a double click, which turns nothing: a
        // player's next drag comes later, so this one waits for the game's clock to pass it.
        await waitForGame(page, 'the double-click time to pass', (q, since) => q.steps >= since,
                          10 * SECOND, pressedAtStep + DOUBLE_CLICK_STEPS);
        let fresh = await freshRecord(page);
        for (let tries = 1; (!fresh.turnableCube || fresh.popup) && tries < 10; ++tries) {
          fresh = await freshRecord(page);
        }
        check(fresh.turnableCube && !fresh.popup, 'no cube ahead to turn in ten records running');
        const { turnableCube: cube, cubeTurns } = fresh;
        // A finger's pace: the game sees the press, the drag and the lift in frames of their own.
        const pause = () => new Promise((done) => setTimeout(done, 30));
        pressedAtStep = fresh.steps;
        await page.touchscreen.touchStart(cube.x, cube.y);
        await pause();
        for (let step = 1; step <= 6; ++step) {
          await page.touchscreen.touchMove(cube.x, cube.y + dy * 20 * step);
          await pause();
        }
        await page.touchscreen.touchEnd();
        await waitForGame(page, `quarter turn from a drag ${direction}`,
                          (q, before) => q.cubeTurns === before + 1, 10 * SECOND, cubeTurns);
      }
      await screenshot(page, 'run-after-turns');
    },
  },
  {
    name: 'the autopilot plays a whole run in the page, the same run as the native game',
    async run({ context, url }) {
      const page = await openGame(context, url, AUTOPILOT_RUN);
      await waitForGame(page, 'finished run', (q) => q.runs.length >= 1, RUN_TIMEOUT);
      await screenshot(page, 'autopilot-run-over');
      sameRun(nativeRun(1), (await record(page)).runs[0], 'the page\'s run');
    },
  },
  {
    name: 'progress survives a reload',
    async run({ context, url }) {
      const page = await openGame(context, url, AUTOPILOT_RUN);
      await waitForGame(page, 'finished run', (q) => q.runs.length >= 1, RUN_TIMEOUT);
      await waitForGame(page, 'saves kept in the browser\'s storage',
                        (q) => q.saves.committed > 0 && q.saves.persisted >= q.saves.committed,
                        LOAD_TIMEOUT);
      const { saves } = await record(page);
      check(!saves.refused, `the browser refused the saves: ${saves.refused}`);
      await page.reload({ waitUntil: 'load' });
      await waitForGame(page, 'finished run after the reload', (q) => q.ready && q.runs.length >= 1,
                        RUN_TIMEOUT);
      // The same seed on the progress the first run left plays what the native game's second
      // session on its save plays, and not the first run again.
      sameRun(nativeRun(2), (await record(page)).runs[0], 'the run after the reload');
      check(differences(nativeRun(1), nativeRun(2)).length > 0,
            'the native game played the same run on fresh and on kept progress, so this proves nothing');
    },
  },
  {
    name: 'the page hidden pauses the run',
    async run({ context, url }) {
      const page = await openGame(context, url, '?scene=run');
      await startRun(page);
      // Another tab in front hides this one, as another app in front hides the browser.
      const other = await context.newPage();
      await other.bringToFront();
      await waitForGame(page, 'pause while hidden', (q) => q.hidden && q.paused, 10 * SECOND);
      const hiddenAt = (await record(page)).frame;
      await new Promise((done) => setTimeout(done, SECOND));
      const later = await record(page);
      check(later.paused && later.frame === hiddenAt,
            `hidden, the game went on from frame ${hiddenAt} to ${later.frame}`);
      await page.bringToFront();
      await waitForGame(page, 'return from the background', (q) => !q.hidden, 10 * SECOND);
      await screenshot(page, 'run-back-from-background');
    },
  },
  {
    name: 'the page plays offline after its first load, and a new build replaces what is cached',
    async run({ context, url, site, server }) {
      const page = await openGame(context, url, '?scene=boot');
      const installed = () => page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return registration?.active?.state === 'activated' && (await caches.keys()).length === 1;
      }, { timeout: LOAD_TIMEOUT, polling: 200 }).catch(() => {
        throw new Failure('the service worker did not install and take over within a minute');
      });
      await installed();
      const cached = () => page.evaluate(async () => {
        const names = await caches.keys();
        const files = await Promise.all(names.map(async (name) =>
            (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname)));
        return names.map((name, i) => ({ name, files: files[i] }));
      });
      const [first] = await cached();
      for (const file of ['/', '/index.html', '/quarterturn-page.js', '/quarterturn-page.wasm',
                          '/quarterturn-page.data', '/manifest.webmanifest', '/icon-512.png']) {
        check(first.files.includes(file), `the offline cache lacks ${file}: ${first.files}`);
      }

      await server.stop();
      await page.reload({ waitUntil: 'load' });
      await waitForGame(page, 'first frame offline', (q) => q.ready, LOAD_TIMEOUT);
      check(await page.evaluate(() => !!navigator.serviceWorker.controller),
            'the page came back offline without its service worker');
      await screenshot(page, 'offline-first-screen');

      // A new build on the same address: one file more, stamped as the build stamps it. The
      // next load finds the new worker, which caches the new build and drops the old one.
      writeFileSync(join(site, 'new-build.txt'), 'a file this build adds\n');
      stampSite(site);
      const again = await serve(site, server.port);
      try {
        await page.reload({ waitUntil: 'load' });
        await page.waitForFunction(async (old) => {
          const names = await caches.keys();
          return names.length === 1 && names[0] !== old;
        }, { timeout: LOAD_TIMEOUT, polling: 200 }, first.name).catch(async () => {
          throw new Failure(`after a new build the caches are ${JSON.stringify(await cached())}`);
        });
        const [second] = await cached();
        check(second.files.includes('/new-build.txt'),
              `the new build's cache lacks its new file: ${second.files}`);
        await page.reload({ waitUntil: 'load' });
        await waitForGame(page, 'first frame of the new build', (q) => q.ready, LOAD_TIMEOUT);
      } finally {
        await again.stop();
      }
    },
  },
  {
    name: 'the page says in words why the game cannot start',
    async run({ context, url }) {
      const table = [
        {
          why: 'no WebGL 2',
          title: 'This browser cannot show the game',
          prepare: (page) => page.evaluateOnNewDocument(() => {
            const original = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
              return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
            };
          }),
        },
        { why: 'the code missing', title: 'The game could not be loaded', missing: 'quarterturn-page.js' },
        { why: 'the wasm missing', title: 'The game could not be loaded', missing: 'quarterturn-page.wasm' },
        { why: 'the content missing', title: 'The game could not be loaded', missing: 'quarterturn-page.data' },
      ];
      for (const { why, title, prepare, missing } of table) {
        const page = await phonePage(context);
        if (prepare) await prepare(page);
        if (missing) {
          // The worker an earlier page installed would answer before the interception could.
          await page.setBypassServiceWorker(true);
          await page.setRequestInterception(true);
          page.on('request', (request) => {
            if (request.url().split('?')[0].endsWith(`/${missing}`)) {
              request.respond({ status: 404, contentType: 'text/plain', body: 'not here' });
            } else {
              request.continue();
            }
          });
        }
        await page.goto(`${url}?scene=boot`, { waitUntil: 'load' });
        const shown = await page.waitForSelector('#message:not([hidden])', { timeout: LOAD_TIMEOUT })
            .then(() => page.$eval('#message-title', (m) => m.textContent))
            .catch(() => null);
        check(shown === title, `with ${why} the page says ${JSON.stringify(shown)}, not "${title}"`);
        const covered = await page.$eval('#loading', (l) => getComputedStyle(l).display === 'none');
        check(covered, `with ${why} the loading bar stays over the message`);
        await screenshot(page, `message-${why.replaceAll(' ', '-')}`);
        await page.close();
      }
    },
  },
];

let passed = 0;
let failed = 0;
try {
  for (const testCase of cases) {
    if (options.only && !testCase.name.includes(options.only)) continue;
    const site = copySite();
    stampSite(site);
    const server = await serve(site);
    const context = await browser.createBrowserContext();
    try {
      await testCase.run({ context, url: server.url, site, server });
      console.log(`ok   ${testCase.name}`);
      ++passed;
    } catch (error) {
      const why = error instanceof Failure ? error.message : error.stack;
      console.log(`FAIL ${testCase.name}\n     ${why}`);
      ++failed;
    } finally {
      await context.close();
      await server.stop();
      rmSync(site, { recursive: true, force: true });
    }
  }
} finally {
  await browser.close();
  rmSync(scratch, { recursive: true, force: true });
}
console.log(`Screenshots are in ${screenshots}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
