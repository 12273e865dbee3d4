// The browser build in Debian's Chromium, via playwright-core and a local static server; no check
// may leave a console error. Modes: gallery DIST PROGRAM... | layout DIST PROGRAM |
// program DIST PROGRAM EXE PICTURES OUT (first frames against the runner's, start/pause, Space,
// phase field, partial presents, Escape; a mismatch leaves OUT/actual-LANG.png and diff-LANG.png) |
// damaged DIST PROGRAM (files that did not arrive whole end in a message, not in a program).
// record DIST PROGRAM OUT (the recording mode's download, read by ffprobe) |
// touch DIST PROGRAM (a finger and a pen drag, a finger taps, a touch is cancelled, the page stays
// put; chorded mouse buttons) | keyboard DIST PROGRAM (the on-screen keyboard of the phase
// field) | refit DIST PROGRAM (a window resized after the start; the turn
// message of an upright phone) | ratios DIST PROGRAM EXE PICTURES OUT (device pixel ratios 1 to 3:
// the same screen and first frame) |
// offline ZIP PROGRAM EXE PICTURES OUT (the self-contained pages, unpacked from the zip, through file://) |
// app DIST PROGRAM (the installable gallery, offline from its service worker's cache).
'use strict';
const fs = require('fs');
const path = require('path');
// Exit code 77 tells ctest the test was skipped: the web build or the npm package is not there.
const skipped = 77;
let chromium;
try {
  ({ chromium } = require('playwright-core'));
} catch {
  console.log('skipped: playwright-core is not installed (./qorin test installs it)');
  process.exit(skipped);
}
const { spawn, spawnSync, execFileSync } = require('child_process');

const width = 1024, height = 768;
const flags = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run'];

// What the checks need to know of each program at 1024 x 768: a point on its start/pause face,
// whether it runs from the start (the first click then pauses it), and for a program with a phase
// field, a point in the field right of its text (the caret goes to the end) and the caption's box
// (x, y, w, h).
const programTable = {
  Qorin1: { start: [276, 738] },
  Qorin2: { start: [86, 738], startsRunning: true },
  Qorin3: { start: [96, 738] },
  Qorin4: { start: [86, 738], phaseField: [197, 595], caption: [614, 541, 410, 45] },
  Qorin5: { start: [96, 738], startsRunning: true },
  Qorin6: { start: [86, 738] },
};

// Window sizes and the screens they give: the desktop's rule in CSS pixels, whatever the device
// pixel ratio (the browser shows each logical pixel as ratio x ratio device pixels).
const layouts = [
  { viewport: [1024, 768], scale: 1, logical: [1024, 768], shown: [1024, 768] },
  { viewport: [1920, 1080], scale: 2, logical: [1920, 1080], shown: [1920, 1080] },
  { viewport: [1280, 800], scale: 2, logical: [1280, 800], shown: [1280, 800] },
  { viewport: [600, 400], scale: 1, logical: [640, 480], shown: [533, 400] },        // shrunk, 4:3 kept
];

function fail(message) {
  throw new Error(message);
}

function serve(dist) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(__dirname, '../../web/serve.js'), dist, '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', chunk => {
      const found = /serving (\S+)/.exec(String(chunk));
      if (found)
        resolve({ server, address: found[1] });
    });
    server.on('exit', code => reject(new Error('server ended with ' + code)));
  });
}

async function withBrowser(dist, body) {
  const { server, address } = await serve(dist);
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: flags, headless: true });
  try {
    await body(browser, address, server);
  } finally {
    await browser.close();
    server.kill();
  }
}

async function newPage(browser, viewport = [width, height], scale = 1, options = {}) {
  const page = await browser.newPage(Object.assign({ viewport: { width: viewport[0], height: viewport[1] }, deviceScaleFactor: scale }, options));
  page.errors = [];
  page.on('console', message => {
    if (message.type() === 'error')
      page.errors.push(message.text());
  });
  page.on('pageerror', error => page.errors.push(String(error)));
  page.on('requestfailed', request => page.errors.push('failed to load ' + request.url()));
  return page;
}

function noErrors(page) {
  if (page.errors.length)
    fail('console errors:\n  ' + page.errors.join('\n  '));
}

async function openProgram(page, address, name, lang, query = '') {
  const params = [lang === 'ru' ? 'lang=ru' : '', query].filter(Boolean).join('&');
  await page.goto(address + name + '.html' + (params ? '?' + params : ''));
  await page.waitForFunction(() => window.Module && Module.qorin && Module.qorin.frames > 0, null, { timeout: 20000 });
}

async function gallery(dist, programs) {
  await withBrowser(dist, async (browser, address) => {
    const page = await newPage(browser);
    for (const lang of ['en', 'ru']) {
      await page.goto(address + 'index.html' + (lang === 'ru' ? '?lang=ru' : ''));
      await page.waitForLoadState('load');
      const cards = await page.$$eval('.card', all => all.map(card => ({
        id: card.id, href: card.getAttribute('href'), text: card.innerText,
        picture: card.querySelector('img').naturalWidth,
      })));
      const ids = cards.map(card => card.id).join(' ');
      if (ids !== programs.map(name => 'card-' + name).join(' '))
        fail(`${lang}: cards ${ids}, expected one per program: ${programs.join(' ')}`);
      for (const card of cards) {
        const name = card.id.slice(5);
        const href = name + '.html' + (lang === 'ru' ? '?lang=ru' : '');
        if (card.href !== href)
          fail(`${lang}: ${name} links to ${card.href}, expected ${href}`);
        if (!card.picture)
          fail(`${lang}: ${name}'s picture did not load`);
        const [, description, language] = card.text.split('\n').filter(line => line.trim());
        if (!description || description.length < 20)
          fail(`${lang}: ${name} has no description`);
        // The card names its picture set; Qorin4's also says that its caption is Russian.
        const says = [lang === 'ru' ? 'русский набор' : 'English set'];
        if (name === 'Qorin4')
          says.push(lang === 'ru' ? 'на русском' : 'in Russian');
        if (!language || !says.every(part => language.includes(part)))
          fail(`${lang}: ${name} names its language as "${language}", not with "${says.join('" and "')}"`);
        const record = await page.$eval('#record-' + name, link => link.getAttribute('href')).catch(() => null);
        if (record !== name + '.html?record' + (lang === 'ru' ? '&lang=ru' : ''))
          fail(`${lang}: ${name}'s record link is ${record}`);
      }
    }
    // A click on a card opens its program full window.
    await page.click('#card-' + programs[0]);
    await page.waitForURL(new RegExp(programs[0] + '\\.html\\?lang=ru$'));
    await page.waitForFunction(() => window.Module && Module.qorin && Module.qorin.frames > 0);
    const box = await page.$eval('canvas', canvas => canvas.getBoundingClientRect().toJSON());
    if (box.width !== width || box.height !== height)
      fail(`the canvas covers ${box.width} x ${box.height} of the ${width} x ${height} window`);
    noErrors(page);
  });
}

// For each window: the canvas has the logical size and covers the shown size (CSS pixels), and
// a click on the exit button, (W - 171, 10) 150 x 50 in every program, lands through the scaling.
async function layout(dist, name) {
  await withBrowser(dist, async (browser, address) => {
    for (const { viewport, scale, logical, shown } of layouts) {
      const page = await newPage(browser, viewport, scale);
      const what = `${viewport.join('x')} at ${scale}x`;
      await openProgram(page, address, name, 'en');
      const got = await page.$eval('canvas', canvas => {
        const box = canvas.getBoundingClientRect();
        return { logical: [canvas.width, canvas.height], shown: [box.width, box.height], left: box.left, top: box.top,
                 rendering: getComputedStyle(canvas).imageRendering };
      });
      if (got.logical.join('x') !== logical.join('x'))
        fail(`${what}: the screen is ${got.logical.join('x')}, expected ${logical.join('x')}`);
      if (Math.abs(got.shown[0] - shown[0]) > 0.5 || Math.abs(got.shown[1] - shown[1]) > 0.5)
        fail(`${what}: the canvas shows as ${got.shown.join('x')}, expected ${shown.join('x')}`);
      if (got.rendering !== 'pixelated')
        fail(`${what}: image-rendering is ${got.rendering}`);
      const toPage = (x, y) => [got.left + (x + 0.5) * got.shown[0] / logical[0], got.top + (y + 0.5) * got.shown[1] / logical[1]];
      const [x, y] = toPage(logical[0] - 171 + 75, 35);
      await page.mouse.click(x, y);
      await page.waitForURL(/\/index\.html$/, { timeout: 5000 });
      noErrors(page);
      await page.close();
    }
  });
}

// The runner's frame 1 at the page's size, named: a program that sleeps after its frame's message
// ends one frame later.
function runnerFrame(exe, pictures, out) {
  fs.rmSync(out, { recursive: true, force: true });
  execFileSync(exe, [], {
    cwd: pictures, stdio: ['ignore', 'ignore', 'inherit'],
    env: Object.assign({}, process.env,
      { QORIN_VIDEO: 'headless', QORIN_SIZE: `${width}x${height}`, QORIN_FRAMES: '1', QORIN_SHOT: '1', QORIN_OUT: out }),
  });
  return fs.readFileSync(path.join(out, 'frame-1.png'));
}

// Frame 1 as the canvas showed it, against the runner's PNG decoded by the same browser.
async function compareFirstFrame(page, expected, out, lang) {
  const result = await page.evaluate(async png => {
    const picture = new Image();
    picture.src = 'data:image/png;base64,' + png;
    await picture.decode();
    const scratch = document.createElement('canvas');
    scratch.width = picture.width;
    scratch.height = picture.height;
    const context = scratch.getContext('2d');
    context.drawImage(picture, 0, 0);
    const want = context.getImageData(0, 0, picture.width, picture.height);
    const got = Module.qorin.firstFrame;
    if (got.width !== want.width || got.height !== want.height)
      return { size: `${got.width}x${got.height}, runner ${want.width}x${want.height}` };
    const diff = context.createImageData(want.width, want.height);
    let first = null, count = 0;
    for (let i = 0; i < want.data.length; i += 4) {
      const same = want.data[i] === got.data[i] && want.data[i + 1] === got.data[i + 1] && want.data[i + 2] === got.data[i + 2];
      diff.data.set(same ? [255, 255, 255, 255] : [255, 0, 0, 255], i);
      if (!same && count++ === 0) {
        const p = i / 4;
        first = { x: p % want.width, y: Math.floor(p / want.width), got: [...got.data.slice(i, i + 3)], want: [...want.data.slice(i, i + 3)] };
      }
    }
    if (!count)
      return { count };
    const toPng = image => {
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      c.getContext('2d').putImageData(image, 0, 0);
      return c.toDataURL('image/png').split(',')[1];
    };
    return { count, first, actual: toPng(got), diff: toPng(diff) };
  }, expected.toString('base64'));
  if (result.size)
    fail(`${lang}: first frame is ${result.size}`);
  if (result.count) {
    fs.writeFileSync(path.join(out, `actual-${lang}.png`), Buffer.from(result.actual, 'base64'));
    fs.writeFileSync(path.join(out, `diff-${lang}.png`), Buffer.from(result.diff, 'base64'));
    const f = result.first;
    fail(`${lang}: first frame differs from the runner's in ${result.count} pixels; first at (${f.x}, ${f.y}): ` +
      `rgb(${f.got}) instead of rgb(${f.want}); see ${out}/actual-${lang}.png and diff-${lang}.png`);
  }
}

async function canvasRegion(page, [x, y, w, h]) {
  return page.evaluate(([x, y, w, h]) =>
    Array.from(document.getElementById('canvas').getContext('2d').getImageData(x, y, w, h).data).join(','), [x, y, w, h]);
}

// Start/pause: each click flips between a picture that stands still and one that moves.
// Whether a region of the canvas comes to differ from `before` within 5 s. The loop takes one
// message a frame, and typing into a field is some thirty messages.
async function regionChanges(page, region, before) {
  for (let waited = 0; waited < 5000; waited += 100) {
    await page.waitForTimeout(100);
    if (await canvasRegion(page, region) !== before)
      return true;
  }
  return false;
}

async function checkStartPause(page, name) {
  const known = programTable[name];
  const button = known.start || fail(`no start/pause position for ${name} in programTable`);
  const canvas = await page.$('canvas');
  const settle = async () => {
    await page.waitForTimeout(300);
    const first = await canvas.screenshot();
    await page.waitForTimeout(300);
    return [first, await canvas.screenshot()];
  };
  const before = await canvas.screenshot();
  await page.mouse.click(...button);
  const [clicked, clickedLater] = await settle();
  if (known.startsRunning) {
    if (!clicked.equals(clickedLater))
      fail('the start/pause click did not stop the picture');
    await page.mouse.click(...button);
    const [again, againLater] = await settle();
    if (again.equals(againLater))
      fail('a second start/pause click did not set the picture moving again');
  } else {
    if (before.equals(clicked))
      fail('the start/pause click changed nothing');
    if (clicked.equals(clickedLater))
      fail('after start the picture stands still');
  }
  return canvas;
}

async function program(dist, name, exe, pictures, out) {
  const known = programTable[name] || fail(`${name} is missing from programTable`);
  fs.mkdirSync(out, { recursive: true });
  await withBrowser(dist, async (browser, address) => {
    for (const lang of ['ru', 'en']) {
      const expected = runnerFrame(exe, path.join(pictures, lang, name), path.join(out, 'runner-' + lang));
      // In English every partial present is checked against the window's pixels.
      const page = await newPage(browser);
      await openProgram(page, address, name, lang, lang === 'en' ? 'check' : '');
      const firstFrameMs = await page.evaluate(() => Module.qorin.firstFrameMs);
      console.log(`${name} (${lang}): first frame ${firstFrameMs.toFixed(0)} ms after the page began loading`);
      await compareFirstFrame(page, expected, out, lang);
      if (lang === 'ru') {
        noErrors(page);
        await page.close();
        continue;
      }

      // The phase field: typing a new value changes the caption under the plane view.
      if (known.phaseField) {
        const before = await canvasRegion(page, known.caption);
        await page.mouse.click(...known.phaseField);
        for (let i = 0; i < 8; ++i)
          await page.keyboard.press('Backspace');
        await page.keyboard.type('0');
        if (!await regionChanges(page, known.caption, before))
          fail('typing 0 into the phase field left the caption as it was for 5 s');
      }

      const canvas = await checkStartPause(page, name);

      // Space held freezes the picture while the page stays responsive; released, it moves on.
      await page.keyboard.down('Space');
      await page.waitForTimeout(100);
      const held = await canvas.screenshot();
      await page.waitForTimeout(300);
      const stillHeld = await canvas.screenshot();
      await page.keyboard.up('Space');
      await page.waitForTimeout(300);
      const released = await canvas.screenshot();
      if (!held.equals(stillHeld))
        fail('the picture moved while Space was held');
      if (released.equals(stillHeld))
        fail('the picture stayed frozen after Space was released');

      // The presents that repainted only what changed left the canvas as the window's pixels.
      const checked = await page.evaluate(() => [Module.qorin.presentChecks, Module.qorin.presentWrongPixels]);
      console.log(`${name}: ${checked[0]} partial presents checked, ${checked[1]} wrong pixels`);
      if (checked[0] < 10)
        fail(`only ${checked[0]} partial presents were checked`);
      if (checked[1])
        fail(`partial presents left ${checked[1]} wrong pixels on the canvas`);

      // Escape ends the program and the page returns to the gallery.
      await page.keyboard.press('Escape');
      await page.waitForURL(/\/index\.html$/, { timeout: 5000 });
      await page.waitForSelector('#card-' + name);
      noErrors(page);
    }
  });
}

// A copy of the program's files with one damaged or missing, or the served page opened from disk.
// Within 10 s the page must say, in both languages, which file failed and what to do, keep its
// link back to the gallery, and start no program.
const cutShort = { en: 'arrived cut short', ru: 'пришёл не целиком' };
const tryAgain = { en: 'web-offline', ru: 'web-offline' };
const damages = [
  { what: 'package cut to half', file: name => `${name}.data`, says: cutShort,
    damage: (folder, name) => {
      const data = path.join(folder, name + '.data');
      fs.truncateSync(data, Math.floor(fs.statSync(data).size / 2));
    } },
  { what: 'font shorter than built', file: () => 'LiberationSans-Regular.ttf', says: cutShort,
    damage: (folder, name) => {
      const page = path.join(folder, name + '.html');
      const text = fs.readFileSync(page, 'utf8');
      const changed = text.replace(/(LiberationSans-Regular\.ttf': )(\d+)/, (all, key, bytes) => key + (Number(bytes) + 1));
      if (changed === text)
        fail(`${name}.html records no length for LiberationSans-Regular.ttf`);
      fs.writeFileSync(page, changed);
    } },
  { what: 'package missing', file: name => `${name}.data`, says: tryAgain,
    damage: (folder, name) => fs.rmSync(path.join(folder, name + '.data')) },
  { what: 'code missing', file: name => `${name}.wasm`, says: tryAgain,
    damage: (folder, name) => fs.rmSync(path.join(folder, name + '.wasm')) },
  { what: 'code damaged', file: name => `${name}.wasm`, says: tryAgain,
    damage: (folder, name) => fs.writeFileSync(path.join(folder, name + '.wasm'), 'not WebAssembly') },
  { what: 'opened from disk', file: name => `${name}.data`, fromDisk: true,
    says: { en: 'serve this folder', ru: 'через веб-сервер' }, damage: () => {} },
];

async function damaged(dist, name) {
  for (const { what, file, says, damage, fromDisk } of damages) {
    const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'qorin-web-damaged-'));
    try {
      for (const file of ['index.html', `${name}.html`, `${name}.js`, `${name}.wasm`, `${name}.data`])
        fs.copyFileSync(path.join(dist, file), path.join(folder, file));
      damage(folder, name);
      await withBrowser(folder, async (browser, address) => {
        for (const lang of ['en', 'ru']) {
          const page = await newPage(browser);
          const start = fromDisk ? 'file://' + folder + '/' : address;
          await page.goto(start + name + '.html' + (lang === 'ru' ? '?lang=ru' : ''));
          await page.waitForFunction(() => document.body.classList.contains('failed'), null, { timeout: 10000 });
          const message = await page.textContent('#loading');
          for (const part of [file(name), says[lang]])
            if (!message.includes(part))
              fail(`${what} (${lang}): the message "${message}" does not name "${part}"`);
          if (!(await page.isVisible('#loading')) || !(await page.isVisible('#back')))
            fail(`${what} (${lang}): the message or the link back to the gallery is not shown`);
          // Some time later the program has still shown no frame, and the message stands.
          await page.waitForTimeout(1000);
          const frames = await page.evaluate(() => (window.Module && Module.qorin ? Module.qorin.frames : 0));
          if (frames)
            fail(`${what} (${lang}): the program ran ${frames} frames`);
          if (await page.textContent('#loading') !== message || !page.url().includes(name + '.html'))
            fail(`${what} (${lang}): the message did not stay`);
          console.log(`${name}, ${what} (${lang}): ${message.replace(/\n/g, ' ')}`);
          await page.close();
        }
      });
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }
}

// Recording mode: a start click, two seconds, Escape; the download must be a WebM video of the
// canvas's size, at least a second long, named after the program with the date.
async function record(dist, name, out) {
  try {
    execFileSync('ffprobe', ['-version']);
  } catch {
    console.log('skipped: ffprobe is not installed (./qorin test installs it)');
    process.exit(skipped);
  }
  await withBrowser(dist, async (browser, address) => {
    const page = await newPage(browser);
    await openProgram(page, address, name, 'en', 'record');
    await page.mouse.click(...programTable[name].start);
    await page.waitForTimeout(2000);
    // Paused, the picture stands: the clip's last frame must be what the canvas shows.
    await page.mouse.click(...programTable[name].start);
    await page.waitForTimeout(300);
    fs.mkdirSync(out, { recursive: true });
    const shown = path.join(out, 'shown.png'), last = path.join(out, 'last.png');
    await page.locator('canvas').screenshot({ path: shown });
    const download = page.waitForEvent('download', { timeout: 10000 });
    await page.keyboard.press('Escape');
    const clip = await download;
    const file = path.join(out, 'record.webm');
    await clip.saveAs(file);
    const day = new Date();
    const date = [day.getFullYear(), day.getMonth() + 1, day.getDate()].map(n => String(n).padStart(2, '0')).join('-');
    if (clip.suggestedFilename() !== `${name}-${date}.webm`)
      fail(`the download is named ${clip.suggestedFilename()}, not ${name}-${date}.webm`);
    const probe = JSON.parse(execFileSync('ffprobe', ['-v', 'error', '-show_entries',
      'format=format_name:stream=codec_type,width,height', '-of', 'json', file]));
    // A recorder's WebM names no duration: it is the last frame's time.
    const times = execFileSync('ffprobe', ['-v', 'error', '-select_streams', 'v:0', '-show_entries',
      'packet=pts_time', '-of', 'csv=p=0', file]).toString().trim().split('\n').map(Number);
    const seconds = Math.max(...times);
    const video = probe.streams.find(stream => stream.codec_type === 'video');
    console.log(`${name}: ${clip.suggestedFilename()}, ${probe.format.format_name}, ` +
      `${video && video.width} x ${video && video.height}, ${times.length} frames, ${seconds} s`);
    if (!probe.format.format_name.includes('webm') || !video)
      fail('the download is no WebM video');
    if (video.width !== width || video.height !== height)
      fail(`the clip is ${video.width} x ${video.height}, not the canvas's ${width} x ${height}`);
    if (!(seconds >= 1))
      fail(`the clip lasts ${seconds} s`);
    // VP9 at the recorder's rate blurs thin coloured lines a little; 2 % of full scale on average.
    execFileSync('ffmpeg', ['-v', 'error', '-y', '-i', file, '-vf', `select=eq(n\\,${times.length - 1})`,
      '-frames:v', '1', last]);
    // compare prints the metric on stderr, and exits 1 when the pictures differ at all.
    const error = String(spawnSync('compare', ['-metric', 'MAE', last, shown, 'null:']).stderr);
    const mean = Number((/\(([^)]+)\)/.exec(error) || [])[1]);
    console.log(`${name}: the last frame against the canvas: mean error ${mean}`);
    if (!(mean <= 0.02))
      fail(`the clip's last frame is not the canvas's picture (mean error ${error.trim()})`);
    await page.waitForURL(/\/index\.html$/, { timeout: 5000 });
    noErrors(page);
  });
}

// Touch, pen and window checks on Qorin1. Its speed slider at 1024 x 768: the thumb's left edge
// at 442 + 160 * speed on the row H - 14 (a black 16 x 16 square), speed 0.06 at the start.
const sliderRow = height - 14;

// The left edge of the slider's black thumb on the canvas, or -1.
async function thumbLeft(page) {
  return page.evaluate(y => {
    const row = document.getElementById('canvas').getContext('2d').getImageData(435, y, 200, 1).data;
    for (let x = 0, run = 0; x < 200; ++x) {
      run = row[x * 4] + row[x * 4 + 1] + row[x * 4 + 2] === 0 ? run + 1 : 0;
      if (run === 16)
        return 435 + x - 15;
    }
    return -1;
  }, sliderRow);
}

// Whether the picture moves: two screenshots of the canvas some time apart differ.
async function moving(page) {
  const canvas = await page.$('canvas');
  const first = await canvas.screenshot();
  await page.waitForTimeout(400);
  return !first.equals(await canvas.screenshot());
}

// With touch emulation: a finger drags the speed thumb while a second finger presses, moves and
// lifts on start/pause, all ignored; the thumb ends where the first finger left it, and the waves
// stand. Then a tap on start/pause starts them, a pen drags the thumb back, and a cancelled touch
// on start/pause ends its press. The page never scrolls or zooms.
async function touch(dist, name) {
  await withBrowser(dist, async (browser, address) => {
    const page = await newPage(browser, [width, height], 1, { hasTouch: true, isMobile: true });
    await openProgram(page, address, name, 'en');
    const cdp = await page.context().newCDPSession(page);
    // Fingers [x, y, id]: a start presses them, a move moves them and an end lifts them.
    const fingers = (type, points) => cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: points.map(([x, y, id]) => ({ x, y, id })) });
    const start = programTable[name].start;
    const before = await thumbLeft(page);
    if (before !== 451)
      fail(`the thumb starts at x ${before}, expected 451`);
    await fingers('touchStart', [[459, sliderRow, 0]]);
    // Sideways and up the page, as a scroll would go, past the track's end and back to x 530.
    for (const [x, y] of [[470, 740], [500, 600], [700, 400], [530, 300]])
      await fingers('touchMove', [[x, y, 0]]);
    // A second finger presses start/pause, moves and lifts: the first goes on dragging alone.
    await fingers('touchStart', [[...start, 1]]);
    await fingers('touchMove', [[start[0] + 3, start[1], 1]]);
    await fingers('touchEnd', [[start[0] + 3, start[1], 1]]);
    await fingers('touchMove', [[540, 300, 0]]);
    await fingers('touchEnd', [[540, 300, 0]]);
    let after = -1;
    for (let waited = 0; waited < 5000 && after !== 539; waited += 100) {
      await page.waitForTimeout(100);
      after = await thumbLeft(page);
    }
    if (after !== 539)
      fail(`after the drag to x 540 the thumb is at x ${after}, expected 539 (speed 0.61)`);
    if (await moving(page))
      fail('the second finger on start/pause started the waves');
    await page.touchscreen.tap(...start);
    if (!(await moving(page)))
      fail('a tap on start/pause did not start the waves');
    // A pen drags the thumb back, to x 470 (speed 0.17).
    const pen = (type, x, y) => cdp.send('Input.dispatchMouseEvent',
      { type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1, pointerType: 'pen' });
    await pen('mouseMoved', 547, sliderRow);
    await pen('mousePressed', 547, sliderRow);
    for (const x of [520, 490, 470])
      await pen('mouseMoved', x, sliderRow);
    await pen('mouseReleased', 470, sliderRow);
    let penned = -1;
    for (let waited = 0; waited < 5000 && penned !== 469; waited += 100) {
      await page.waitForTimeout(100);
      penned = await thumbLeft(page);
    }
    if (penned !== 469)
      fail(`after a pen's drag to x 470 the thumb is at x ${penned}, expected 469 (speed 0.17)`);
    // A touch the browser cancels ends the press where it was: start/pause pauses the waves,
    // and the program does not wait for ever for a release that never comes.
    await fingers('touchStart', [[...start, 0]]);
    await fingers('touchCancel', []);
    await page.waitForTimeout(300);
    const frames = await page.evaluate(() => Module.qorin.frames);
    await page.waitForFunction(n => Module.qorin.frames > n, frames, { timeout: 5000 })
      .catch(() => fail('after a cancelled touch on start/pause no frame ended: the press never ended'));
    if (await moving(page))
      fail('after a cancelled touch on start/pause the waves still move');
    const view = await page.evaluate(() => ({
      scroll: [scrollX, scrollY, document.scrollingElement.scrollTop, visualViewport.offsetTop, visualViewport.offsetLeft],
      zoom: visualViewport.scale, touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
    }));
    console.log(`${name}: thumb ${before} -> ${after} by finger -> ${penned} by pen; page scroll ${view.scroll}, zoom ${view.zoom}, touch-action ${view.touchAction}`);
    if (view.scroll.some(v => v !== 0) || view.zoom !== 1)
      fail(`the page scrolled or zoomed: scroll ${view.scroll}, zoom ${view.zoom}`);
    if (view.touchAction !== 'none')
      fail(`the canvas has touch-action ${view.touchAction}: a touch there would scroll or zoom the page`);
    noErrors(page);

    // The mouse's second button comes as a pointer move with a changed button; it still counts.
    // A press of start/pause waits while the buttons are the left alone, so the right button
    // pressed meanwhile ends the wait and starts the waves before the left is released.
    const mouse = await newPage(browser);
    await openProgram(mouse, address, name, 'en');
    await mouse.mouse.move(...start);
    await mouse.mouse.down();
    if (await moving(mouse))
      fail('the waves moved before start/pause was released');
    await mouse.mouse.down({ button: 'right' });
    await mouse.waitForTimeout(300);
    if (!(await moving(mouse)))
      fail('the right button pressed while the left held start/pause did not end the press');
    await mouse.mouse.up();
    await mouse.mouse.up({ button: 'right' });
    noErrors(mouse);
  });
}

// The on-screen keyboard of a program with a phase field: a mouse click on the field focuses no
// input (a desktop has its keyboard), a finger's tap does; what a keyboard without key events
// types (deletions made by the browser's editing, text inserted as by an IME) reaches the field
// and changes the caption; Enter puts the keyboard away, and so does a tap beside the field.
async function keyboard(dist, name) {
  const known = programTable[name];
  await withBrowser(dist, async (browser, address) => {
    const page = await newPage(browser, [width, height], 1, { hasTouch: true, isMobile: true });
    await openProgram(page, address, name, 'en');
    const typing = () => page.evaluate(() => document.activeElement && document.activeElement.id === 'typer');
    const tap = async ([x, y]) => {
      await page.touchscreen.tap(x, y);
      await page.waitForTimeout(200);
    };
    await page.mouse.click(...known.phaseField);
    if (await typing())
      fail('a mouse click on the phase field brought up the on-screen keyboard');
    await tap(known.phaseField);
    if (!await typing())
      fail('a tap on the phase field focused no input: no on-screen keyboard would come up');
    const before = await canvasRegion(page, known.caption);
    for (let i = 0; i < 8; ++i)
      await page.evaluate(() => document.execCommand('delete'));
    await page.keyboard.insertText('0.5');
    if (!await regionChanges(page, known.caption, before))
      fail('deleting the field and typing 0.5 on the on-screen keyboard left the caption as it was for 5 s');
    await page.keyboard.press('Enter');
    if (await typing())
      fail('Enter left the on-screen keyboard up');
    await tap(known.phaseField);
    await tap([known.phaseField[0] + 200, known.phaseField[1] - 200]);
    if (await typing())
      fail('a tap beside the phase field left the on-screen keyboard up');
    noErrors(page);
  });
}

// Where the canvas shows, in CSS pixels, and its logical size.
async function canvasBox(page) {
  return page.$eval('canvas', canvas => {
    const box = canvas.getBoundingClientRect();
    return { logical: [canvas.width, canvas.height], box: [box.left, box.top, box.width, box.height] };
  });
}

// A program started at 1280 x 720 goes on in other windows: the same screen fills each, centred,
// aspect kept, and clicks on start/pause map through the new scaling (each flips the waves).
// Then the turn message: an upright 390 x 844 window starts no program; turned, it runs.
const refits = [
  { viewport: [1600, 900], box: [0, 0, 1600, 900], moving: true },
  { viewport: [900, 700], box: [0, 96.875, 900, 506.25], moving: false },
];

async function refit(dist, name) {
  await withBrowser(dist, async (browser, address) => {
    const page = await newPage(browser, [1280, 720]);
    await openProgram(page, address, name, 'en');
    const started = await page.evaluate(() => Module.qorin.firstFrameMs);
    for (const { viewport, box, moving: shouldMove } of refits) {
      await page.setViewportSize({ width: viewport[0], height: viewport[1] });
      const framesBefore = await page.evaluate(() => Module.qorin.frames);
      await page.waitForFunction(w => document.getElementById('canvas').getBoundingClientRect().width === w, box[2],
        { timeout: 5000 }).catch(() => {});
      const got = await canvasBox(page);
      const what = `at ${viewport.join('x')}`;
      if (got.logical.join('x') !== '1280x720')
        fail(`${what}: the screen became ${got.logical.join('x')}`);
      if (got.box.some((v, i) => Math.abs(v - box[i]) > 0.5))
        fail(`${what}: the canvas is at ${got.box.join(', ')}, expected ${box.join(', ')}`);
      const [x, y] = [programTable[name].start[0], 720 - 30];
      await page.mouse.click(box[0] + (x + 0.5) * box[2] / 1280, box[1] + (y + 0.5) * box[3] / 720);
      await page.waitForTimeout(300);
      if (await moving(page) !== shouldMove)
        fail(`${what}: the click on start/pause did not ${shouldMove ? 'start' : 'stop'} the waves`);
      const now = await page.evaluate(() => [Module.qorin.frames, Module.qorin.firstFrameMs]);
      if (now[0] <= framesBefore || now[1] !== started)
        fail(`${what}: the program did not go on (frames ${framesBefore} -> ${now[0]})`);
    }
    noErrors(page);
    await page.close();

    for (const lang of ['en', 'ru']) {
      const upright = await newPage(browser, [390, 844]);
      await upright.goto(address + name + '.html' + (lang === 'ru' ? '?lang=ru' : ''));
      await upright.waitForSelector('#turn', { state: 'visible', timeout: 20000 });
      const message = await upright.textContent('#turn');
      if (!message.includes(lang === 'ru' ? 'Поверните устройство' : 'Turn the device'))
        fail(`${lang}: the turn message reads "${message}"`);
      // The program has loaded and asked for its window (the loading text is gone); it must wait.
      await upright.waitForFunction(() => document.body.classList.contains('running'), null, { timeout: 20000 });
      await upright.waitForTimeout(1000);
      if (await upright.evaluate(() => Module.qorin.frames))
        fail(`${lang}: the program ran in the upright window`);
      await upright.setViewportSize({ width: 844, height: 390 });
      await upright.waitForFunction(() => Module.qorin.frames > 0, null, { timeout: 20000 });
      if (await upright.isVisible('#turn'))
        fail(`${lang}: the turn message stayed after the turn`);
      const got = await canvasBox(upright);
      if (got.logical.join('x') !== '640x480' || Math.abs(got.box[3] - 390) > 0.5)
        fail(`${lang}: turned to 844x390, the screen is ${got.logical.join('x')} shown at ${got.box.join(', ')}`);
      console.log(`${name} (${lang}): "${message}" at 390x844; at 844x390 a ${got.logical.join('x')} screen shown ${got.box[2]}x${got.box[3]}`);
      // Held upright again, the message comes back, and Escape typed behind it must not end the
      // program; turned, the same program goes on.
      const first = await upright.evaluate(() => Module.qorin.firstFrameMs);
      await upright.setViewportSize({ width: 390, height: 844 });
      await upright.waitForSelector('#turn', { state: 'visible', timeout: 5000 });
      await upright.keyboard.press('Escape');
      await upright.waitForTimeout(500);
      if (!await upright.evaluate(() => typeof Module !== 'undefined' && Module.qorin !== undefined))
        fail(`${lang}: Escape behind the turn message reached the program, which ended`);
      await upright.setViewportSize({ width: 844, height: 390 });
      await upright.waitForSelector('#turn', { state: 'hidden', timeout: 5000 });
      const frames = await upright.evaluate(() => Module.qorin.frames);
      await upright.waitForFunction(n => Module.qorin.frames > n, frames, { timeout: 5000 });
      if (await upright.evaluate(() => Module.qorin.firstFrameMs) !== first)
        fail(`${lang}: turning the device again started the program anew`);
      noErrors(upright);
      await upright.close();
    }
  });
}

// The same CSS window at several device pixel ratios gives the same logical screen, shown over
// the whole window, and the same first frame as the runner's.
const pixelRatios = [1, 1.25, 1.5, 2, 3];

async function ratios(dist, name, exe, pictures, out) {
  fs.mkdirSync(out, { recursive: true });
  const expected = runnerFrame(exe, path.join(pictures, 'en', name), path.join(out, 'runner'));
  await withBrowser(dist, async (browser, address) => {
    for (const ratio of pixelRatios) {
      const page = await newPage(browser, [width, height], ratio);
      await openProgram(page, address, name, 'en');
      const got = await canvasBox(page);
      const what = `device pixel ratio ${ratio}`;
      if (got.logical.join('x') !== `${width}x${height}` || got.box.join(',') !== `0,0,${width},${height}`)
        fail(`${what}: a ${got.logical.join('x')} screen shown at ${got.box.join(', ')}`);
      await compareFirstFrame(page, expected, out, `en-${ratio}x`);
      console.log(`${name}: ${what}: ${got.logical.join('x')}, first frame as the runner's`);
      noErrors(page);
      await page.close();
    }
  });
}

// The offline folder, unpacked from its zip, through file:// with every other request aborted: the gallery's card opens
// the English page, the Russian page directly; each first frame equals the runner's, start/pause
// works, and Escape returns to the gallery.
async function offline(dist, name, exe, pictures, out) {
  fs.mkdirSync(out, { recursive: true });
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: flags, headless: true });
  try {
    const context = await browser.newContext({ viewport: { width, height } });
    await context.route('**/*', route => route.request().url().startsWith('file:') ? route.continue() : route.abort());
    const folder = 'file://' + path.resolve(dist) + '/';
    for (const lang of ['ru', 'en']) {
      const expected = runnerFrame(exe, path.join(pictures, lang, name), path.join(out, 'runner-' + lang));
      const page = await newPage(context);
      if (lang === 'en') {
        await page.goto(folder + 'index.html');
        await page.click('#card-' + name);
      } else {
        await page.goto(folder + name + '-ru.html');
      }
      await page.waitForFunction(() => window.Module && Module.qorin && Module.qorin.frames > 0, null, { timeout: 20000 });
      const firstFrameMs = await page.evaluate(() => Module.qorin.firstFrameMs);
      console.log(`${name} offline (${lang}): ${page.url().split('/').pop()}, first frame ${firstFrameMs.toFixed(0)} ms after the page began loading`);
      await compareFirstFrame(page, expected, out, lang);
      await checkStartPause(page, name);
      await page.keyboard.press('Escape');
      await page.waitForURL(new RegExp('/index\\.html' + (lang === 'ru' ? '\\?lang=ru' : '') + '$'), { timeout: 5000 });
      await page.waitForSelector('#card-' + name);
      noErrors(page);
      await page.close();
    }
  } finally {
    await browser.close();
  }
}

// The installable app, served from a copy of the build: after one visit to the gallery Chromium
// finds it installable and the service worker has cached every file under the build's version;
// a new build (other contents and version) replaces that cache on the next visit; then, with the
// server stopped and the context offline, the gallery reloads from the new build and a program runs.
async function app(dist, name) {
  const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'qorin-web-app-'));
  fs.cpSync(dist, folder, { recursive: true });
  const caches = page => page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller)
      await new Promise(resolve => setTimeout(resolve, 100));
    const names = await caches.keys();
    return { names, files: names.length ? (await (await caches.open(names[0])).keys()).length : 0 };
  });
  try {
    await withBrowser(folder, async (browser, address, server) => {
      const context = await browser.newContext({ viewport: { width, height } });
      const page = await newPage(context);
      await page.goto(address + 'index.html');
      const cached = await caches(page);
      console.log(`caches ${cached.names.join(' ')}: ${cached.files} files`);
      if (cached.names.length !== 1 || !/^qorin-[0-9a-f]{16}$/.test(cached.names[0]))
        fail(`the caches are ${cached.names.join(' ')}, expected one versioned qorin cache`);
      const worker = path.join(folder, 'sw.js');
      const listed = (fs.readFileSync(worker, 'utf8').match(/^const files = \[(.*)\];$/m) || [])[1];
      const expected = listed ? listed.split(',').length : 0;
      if (expected < 10 || cached.files !== expected)
        fail(`${cached.files} files cached of the ${expected} listed`);
      const cdp = await context.newCDPSession(page);
      // A test browser's context is incognito, where nothing installs; every other reason counts.
      const errors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
        .map(error => error.errorId).filter(id => id !== 'in-incognito');
      if (errors.length)
        fail('not installable: ' + errors.join(', '));

      const version = 'feedfacecafebeef';
      fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/^const version = '\w+';$/m, `const version = '${version}';`));
      fs.appendFileSync(path.join(folder, 'gallery.js'), '\nwindow.qorinNewBuild = true;\n');
      await page.reload();
      let replaced = null;
      for (let waited = 0; waited < 30000; waited += 500) {
        replaced = await caches(page);
        if (replaced.names.join(' ') === 'qorin-' + version)
          break;
        await page.waitForTimeout(500);
      }
      if (replaced.names.join(' ') !== 'qorin-' + version || replaced.files !== expected)
        fail(`after a new build the caches are ${replaced.names.join(' ')} with ${replaced.files} files`);

      server.kill();
      await context.setOffline(true);
      await page.reload();
      await page.waitForSelector('#card-' + name);
      if (!(await page.evaluate(() => window.qorinNewBuild)))
        fail('offline, the gallery came from the old build');
      if (!(await page.$eval(`#card-${name} img`, picture => picture.naturalWidth)))
        fail(`offline, ${name}'s card has no picture`);
      await page.click('#card-' + name);
      await page.waitForFunction(() => window.Module && Module.qorin && Module.qorin.frames > 0, null, { timeout: 20000 });
      await checkStartPause(page, name);
      console.log(`offline: the gallery and ${name} ran from the cache of the new build`);
      noErrors(page);
    });
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

async function main() {
  let [mode, dist, ...rest] = process.argv.slice(2);
  if (mode === 'offline' && fs.existsSync(dist || '')) {
    // The offline pages as a class gets them: unpacked from the zip, not the folder it was made of.
    const unpacked = path.join(rest[3], 'unpacked');
    fs.rmSync(unpacked, { recursive: true, force: true });
    fs.mkdirSync(unpacked, { recursive: true });
    execFileSync('unzip', ['-q', dist, '-d', unpacked]);
    dist = path.join(unpacked, 'web-offline');
  }
  if (!fs.existsSync(path.join(dist || '', 'index.html'))) {
    console.log(`skipped: no web build in ${dist} (./qorin test or ./qorin web --no-serve makes it)`);
    process.exit(skipped);
  }
  if (mode === 'gallery')
    await gallery(dist, rest);
  else if (mode === 'layout')
    await layout(dist, rest[0]);
  else if (mode === 'program')
    await program(dist, ...rest);
  else if (mode === 'damaged')
    await damaged(dist, rest[0]);
  else if (mode === 'record')
    await record(dist, ...rest);
  else if (mode === 'touch')
    await touch(dist, rest[0]);
  else if (mode === 'keyboard')
    await keyboard(dist, rest[0]);
  else if (mode === 'refit')
    await refit(dist, rest[0]);
  else if (mode === 'ratios')
    await ratios(dist, ...rest);
  else if (mode === 'offline')
    await offline(dist, ...rest);
  else if (mode === 'app')
    await app(dist, rest[0]);
  else
    fail('usage: browser_test.js gallery|layout|program|damaged|record|touch|keyboard|refit|ratios|offline|app ...');
}

main().catch(error => {
  console.error(String(error.stack || error));
  process.exit(1);
});
