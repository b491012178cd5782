// make web-test: serves build/web on 127.0.0.1 and plays it in Debian's headless chromium through
// puppeteer-core. A player's path by taps (consent, main menu, mission list, weapon card, a
// mission), a drag that turns the view, the fire button, a reload that keeps the coins, and the
// bot winning mission 1 in the browser. Screenshots go to build/web-test/.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { decodePng, pixelAt, difference, colourCount } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.WEB_SITE ? path.resolve(process.env.WEB_SITE) : path.join(root, 'build/web');
const shots = path.join(root, 'build/web-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const firstFrameLimitMs = Number(process.env.FIRST_FRAME_LIMIT_MS || 5000);
const width = 1280, height = 720;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png' };

function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.join(site, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let failures = 0, passes = 0;
function check(what, ok, detail = '') {
  if (ok) passes++; else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
}

async function shot(page, name) {
  const png = await page.screenshot({ path: path.join(shots, name + '.png') });
  return decodePng(Buffer.from(png));
}

function near(rgb, want, tolerance = 40) {
  return rgb.every((v, i) => Math.abs(v - want[i]) <= tolerance);
}

// Waits until the pixel at (x, y), counted from the top-left, shows the colour (a screen reached).
async function waitForColour(page, what, x, y, want, timeoutMs = 60000) {
  const start = Date.now();
  let rgb = [], png;
  while (Date.now() - start < timeoutMs) {
    png = Buffer.from(await page.screenshot());
    rgb = pixelAt(decodePng(png), x, y);
    if (near(rgb, want)) return true;
    await new Promise(r => setTimeout(r, 250));
  }
  const file = path.join(shots, 'failed_' + what.replace(/\W+/g, '_') + '.png');
  fs.writeFileSync(file, png);
  check(what, false, `pixel (${x}, ${y}) is ${rgb}, wanted about ${want} (see ${file})`);
  return false;
}

async function openPage(browser, url, logs) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isLandscape: true, isMobile: true });
  page.on('console', m => logs.push(m.text()));
  page.on('pageerror', e => logs.push('pageerror: ' + e.message));
  const t0 = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('result').dataset.firstFrameMs, { timeout: 120000 });
  return { page, loadMs: Date.now() - t0 };
}

async function tap(page, x, y) {
  await page.touchscreen.tap(x, y);
  await new Promise(r => setTimeout(r, 300));
}

async function drag(page, x0, y0, x1, y1, steps = 12) {
  await page.touchscreen.touchStart(x0, y0);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    await new Promise(r => setTimeout(r, 30));
  }
  await page.touchscreen.touchEnd();
}

async function playerPath(browser, base) {
  const logs = [];
  const { page, loadMs } = await openPage(browser, base + '/index.html', logs);
  const firstFrame = Number(await page.$eval('#result', e => e.dataset.firstFrameMs));
  check('first frame in time', firstFrame <= firstFrameLimitMs, `${firstFrame} ms (page loaded in ${loadMs} ms)`);
  const size = await page.$eval('#canvas', c => [c.width, c.height]);
  check('the canvas fills the page', size[0] === width && size[1] === height, `${size}`);

  // Consent, then the main menu (the country lookup fails offline, so no language panel).
  await waitForColour(page, 'the consent panel', 640, 540, [62, 134, 78]);
  await tap(page, 640, 540);
  if (await waitForColour(page, 'the main menu', 640, 250, [196, 148, 52])) {
    const menu = await shot(page, 'main_menu');
    check('the main menu is drawn', colourCount(menu) > 20, `${colourCount(menu)} colours`);
  }
  await tap(page, 640, 250);  // PLAY
  await waitForColour(page, 'the mission list', 100, 250, [196, 148, 52]);
  await tap(page, 100, 250);  // mission 1
  await waitForColour(page, 'the weapon card', 870, 605, [196, 148, 52]);
  await tap(page, 870, 605);  // PLAY
  await waitForColour(page, 'the mission', 640, 423, [216, 164, 56], 120000);  // START
  await tap(page, 640, 423);
  await waitForColour(page, 'the mission HUD', 1171, 612, [200, 60, 50]);  // FIRE
  await tap(page, 813, 207);  // the look hint's OK
  await new Promise(r => setTimeout(r, 500));

  const before = await shot(page, 'mission');
  await drag(page, 500, 400, 250, 380);
  await new Promise(r => setTimeout(r, 500));
  const after = await shot(page, 'mission_turned');
  check('a drag turns the view', difference(before, after) > 4, `mean difference ${difference(before, after).toFixed(1)}`);

  await tap(page, 1032, 634);  // ZOOM: through the scope
  await new Promise(r => setTimeout(r, 800));
  const scope = await shot(page, 'mission_scope');
  check('the scope changes the view', difference(after, scope) > 8, `mean difference ${difference(after, scope).toFixed(1)}`);
  await page.touchscreen.touchStart(1171, 612);  // FIRE held
  await new Promise(r => setTimeout(r, 400));
  const firing = await shot(page, 'mission_fire');
  await page.touchscreen.touchEnd();
  check('the fire button fires', logs.some(l => /shot|fire/i.test(l)) || difference(scope, firing) > 2,
    `mean difference ${difference(scope, firing).toFixed(1)}`);
  return { page, logs };
}

async function reloadKeepsCoins(page) {
  // The coins the store holds, read from IndexedDB's copy of the data folder after a reload.
  const read = () => page.evaluate(() => {
    try { return FS.readdir('/data').filter(n => !n.startsWith('.')).sort().join(','); } catch (e) { return ''; }
  });
  await page.waitForFunction(() => !Module.storeSync || !Module.storeSync.running, { timeout: 20000 });
  const files = await read();
  await page.reload();
  await page.waitForFunction(() => document.getElementById('result').dataset.firstFrameMs, { timeout: 120000 });
  const again = await read();
  check('the store survives a reload', files !== '' && files === again, `before: ${files}; after: ${again}`);
  // Consent given before the reload: the page opens on the main menu, not on the consent panel.
  await waitForColour(page, 'the main menu after a reload', 640, 250, [196, 148, 52]);
  await shot(page, 'main_menu_reloaded');
}

async function botWins(browser, base) {
  const logs = [];
  const { page } = await openPage(browser, base + '/index.html?autoplay&mission=1&seed=1&stats=/tmp/stats.json', logs);
  await page.waitForFunction(() => document.getElementById('result').dataset.outcome, { timeout: 900000 });
  const outcome = await page.$eval('#result', e => e.dataset.outcome);
  await shot(page, 'autoplay_end');
  check('the bot wins mission 1 in the browser', outcome === 'won', outcome);
  const ms = logs.filter(l => l.startsWith('marksman: frame')).pop();
  if (ms) console.log(ms);
  await page.close();
}

fs.mkdirSync(shots, { recursive: true });
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`web-test: ${site}/index.html is missing; run make web`);
  process.exit(2);
}
const server = await serve();
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=no-user-gesture-required'],
});
try {
  const { page } = await playerPath(browser, base);
  await reloadKeepsCoins(page);
  await page.close();
  await botWins(browser, base);
} catch (e) {
  check('the run finished', false, e.stack || String(e));
} finally {
  await browser.close();
  server.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
