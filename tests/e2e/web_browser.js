// Plays each game's page in headless Chromium (DevTools over a pipe) or Firefox (WebDriver BiDi),
// no packages, the same steps in each: a whole round of each game, one on a phone by touch alone
// where the browser can be one; then replays the input the page received at the same program
// times on the headless host and compares pictures and sound. Then the page's own duties: F5
// and Esc in full screen are the game's, leaving asks, a hidden page stops time, a moving pointer
// costs no more frames than the page's pace, the picture stays sharp at each size, a bad address
// option is said; in Chromium a slow first visit and offline play too.
'use strict';
const fs = require('fs');
const path = require('path');
const { launch_chromium } = require('./devtools');
const { launch_firefox } = require('./bidi');
const { read_png } = require('./png_reader');
const { serve } = require('./site_server');

// Usage: node web_browser.js SITE WORK chromium|firefox BROWSER NATIVE_BUILD GAME...
const [site, work, kind, browserPath, native, ...games] = process.argv.slice(2);
const label = kind === 'firefox' ? 'Firefox' : 'Chromium';
const say = (line) => console.log(`${label}: ${line}`);
const shout = (line) => console.error(`${label}: ${line}`);
const settleMs = 600;
const stepLimitMs = 15000;
const tickMs = 65536000 / 1193182;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Each input the page takes, with the program's clock and where the driver has the mouse after
// the host's handler ran (the listener is the last on the way). Input comes only while the
// program has handed the page control, its clock at the stop it waits for: the input's time.
const inputLog = `window.zantorInputs = [];
window.zantorFed = [];
window.speakerLog = [];
let module = undefined;
Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (m) => {
  module = m;
  m.onSpeaker = (hz, ms) => speakerLog.push([ms, hz]);
  m.onInput = (kind, a, b, ms) => zantorFed.push({ kind, a, b, ms });
} });
['keydown', 'mousemove', 'mousedown', 'mouseup', 'touchstart', 'touchend'].forEach((type) => window.addEventListener(type, (e) => {
  if (!window.Module || !Module._web_program_ms) return;
  // While the test measures what a moving pointer costs, its own log of the moves stays out.
  if (type === 'mousemove' && window.zantorCosting) return;
  // The host takes a finger and a press on the picture only (the touch keys type keys instead),
  // a release anywhere.
  if (type !== 'keydown' && type !== 'mouseup' && !(e.target && e.target.id === 'screen')) return;
  zantorInputs.push({ type, ms: Module._web_program_ms(), code: e.code, key: e.key, alt: !!e.altKey, at: Module._web_mouse_at() });
}, false));`;

// A page with the input log, and without audio where asked.
function open_page(browser, url, errors, options = {}) {
  const scripts = [inputLog];
  if (options.silent) scripts.push('window.AudioContext = undefined; window.webkitAudioContext = undefined;');
  return browser.open_page(url, errors, Object.assign({ scripts }, options));
}

async function wait_for(evaluate, expression, limitMs, what) {
  const start = Date.now();
  for (;;) {
    const value = await evaluate(expression).catch(() => undefined);
    if (value) return value;
    if (Date.now() - start > limitMs) throw new Error('timed out waiting for ' + (what || expression));
    await sleep(30);
  }
}

// Until the program's clock has gone on by ms.
async function wait_program(page, ms) {
  const from = await page.evaluate('Module._web_program_ms()');
  await wait_for(page.evaluate, `Module._web_program_ms() >= ${from + ms}`, ms * 20 + 10000, `${ms} ms of program time`);
}

// The program's picture (its 640 x 350 canvas) and visual page, and whether the page's canvas is
// that picture at whole factors, pixel for pixel.
const read_screen = `(() => {
  const p = zantorPage;
  const rgba = p.sourceContext.getImageData(0, 0, 640, 350).data;
  const shown = p.context.getImageData(0, 0, p.canvas.width, p.canvas.height).data;
  const kx = p.canvas.width / 640, ky = p.canvas.height / 350, W = p.canvas.width;
  let unsharp = 0;
  for (let y = 0; y < 350 * ky; ++y) for (let x = 0; x < W; ++x) {
    const a = 4 * (y * W + x), b = 4 * (Math.floor(y / ky) * 640 + Math.floor(x / kx));
    if (shown[a] !== rgba[b] || shown[a + 1] !== rgba[b + 1] || shown[a + 2] !== rgba[b + 2]) ++unsharp;
  }
  const at = Module._web_visual_page();
  const page = at ? HEAPU8.slice(at, at + 640 * 350) : new Uint8Array(640 * 350);
  const b64 = (bytes) => { let s = ''; for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)); return btoa(s); };
  return { ms: Module._web_program_ms(), parked: Module._web_parked_ms(), pointer: Module._web_pointer_at(), factors: [kx, ky],
    css: [p.canvas.clientWidth, p.canvas.clientHeight], unsharp, canvas: b64(rgba), page: b64(page) };
})()`;

const canvas_hash = `(() => { const d = zantorPage.sourceContext.getImageData(0, 0, 640, 350).data; let h = 0; for (let i = 0; i < d.length; i += 4) h = (h * 31 + d[i] + (d[i + 1] << 8) + (d[i + 2] << 16)) | 0; return h; })()`;

// Waits until the picture has stayed the same for quietMs; false when it keeps changing.
async function settle(evaluate, quietMs = settleMs) {
  const start = Date.now();
  let last = null;
  let since = Date.now();
  for (;;) {
    const hash = await evaluate(canvas_hash);
    if (hash !== last) { last = hash; since = Date.now(); }
    if (Date.now() - since >= quietMs) return true;
    if (Date.now() - start > stepLimitMs) return false;
    await sleep(40);
  }
}

const keys = {
  Space: { key: ' ', code: 'Space', text: ' ', vk: 32 },
  Esc: { key: 'Escape', code: 'Escape', vk: 27 },
  Enter: { key: 'Enter', code: 'Enter', text: '\r', vk: 13 },
  F5: { key: 'F5', code: 'F5', vk: 116 },
  F11: { key: 'F11', code: 'F11', vk: 122 },
};
function key_of(name) {
  if (keys[name]) return keys[name];
  const ch = name.toLowerCase();
  return { key: ch, code: 'Key' + ch.toUpperCase(), text: ch, vk: ch.toUpperCase().charCodeAt(0) };
}

const press_key = (page, name) => page.press_key(key_of(name));

// The CSS point at the middle of page pixel (x, y), through the letterbox.
async function css_point(page, x, y) {
  return page.evaluate(`(() => { const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left + (${x} + 0.5) * r.width / 640, y: r.top + (${y} + 0.5) * r.height / 350 }; })()`);
}

// Until the program has had control since the page took the last input.
async function taken(page) {
  await wait_for(page.evaluate, 'zantorInputs.length && Module._web_parked_ms() > zantorInputs[zantorInputs.length - 1].ms && !Module._web_input_pending()', 10000, 'the program to take the input');
}

// A finger on a point of the page, or on one of the touch keys.
// A press lasts holdMs of program time, as a player's does, so that the replay sees it too.
const holdMs = 120;
async function touch_at(page, p) {
  await page.touch('start', p.x, p.y);
  await taken(page);
  await wait_program(page, holdMs);
  await page.touch('end');
  await taken(page);
}
async function tap_key(page, label) {
  const p = await page.evaluate(`(() => { const b = [...document.querySelectorAll('#keys button')].find((b) => b.textContent === '${label}');
    if (!b || !b.offsetWidth) return null; const r = b.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2, w: r.width, h: r.height }; })()`);
  if (!p) throw new Error(`no touch key ${label} on the page`);
  await touch_at(page, p);
  return p;
}

async function click(page, x, y) {
  const p = await css_point(page, x, y);
  await page.mouse('move', p.x, p.y);
  await page.mouse('down', p.x, p.y);
  await taken(page);
  await wait_program(page, holdMs);
  await page.mouse('up', p.x, p.y);
  await taken(page);
}

// zantor1's word field types what a virtual keyboard puts in it.
async function type_word(page, text) {
  await page.evaluate(`(() => { const w = document.getElementById('word'); w.value = ${JSON.stringify(text)}; w.dispatchEvent(new Event('input')); return w.value === ''; })()`);
  await taken(page);
}

async function act(page, a, touch) {
  if (a.word) await type_word(page, a.word);
  else if (a.key && touch && a.touchKey) await tap_key(page, a.touchKey);
  else if (a.key) {
    await press_key(page, a.key);
    await taken(page);
    // A touch key's press, typed on a keyboard, lasts as long as the tap would have.
    if (a.touchKey) await wait_program(page, holdMs);
  }
  else if (touch) await touch_at(page, await css_point(page, a.at[0], a.at[1]));
  else await click(page, a.at[0], a.at[1]);
}

// The CPU time (user + system, in seconds) of the processes that run pages: Chromium's
// renderers, Firefox's content processes.
const content_cpu = (browser) => browser.content_cpu_seconds();
async function cpu_share(browser, page, ms) {
  const wall0 = Date.now();
  const cpu0 = content_cpu(browser);
  const program0 = await page.evaluate('Module._web_program_ms()');
  const [waits0, frames0, busy0] = await page.evaluate('[zantorPage.waits, zantorPage.frames, zantorPage.busyMs]');
  await sleep(ms);
  const seconds = (Date.now() - wall0) / 1000;
  const [waits, frames, busy] = await page.evaluate('[zantorPage.waits, zantorPage.frames, zantorPage.busyMs]');
  return { share: (content_cpu(browser) - cpu0) / seconds, program_ms: (await page.evaluate('Module._web_program_ms()')) - program0, wall_ms: seconds * 1000,
    wakes: (waits - waits0) / seconds, frames: (frames - frames0) / seconds, busy: (busy - busy0) / 1000 / seconds };
}

// Each game from the title through its menu, its instructions page and a whole round to the
// menu and Exit. A step is its input, then what it waits for: the picture to rest (quiet), or
// program time to pass (a screen that never rests); then the moment is compared.
const menu = { play: [150, 84], page: [150, 98], exit: [150, 126] };
const pauses = { zantor1: [568, 97], zantor2: [570, 125], zantor3: [556, 83] };
const flows = {
  // One card, FINISHED without a 21: the screen's credits, the next screen.
  zantor1: [
    { name: 'menu', input: [{ key: 'Space' }] },
    { name: 'page', input: [{ word: 'g' }] },
    { name: 'menu-after-page', input: [{ at: [500, 300] }] },
    { name: 'play', input: [{ key: 'p' }], program: 1500, hide: true },
    { name: 'uncovered', input: [{ at: [76, 34] }], program: 1500 },
    { name: 'credits', input: [{ at: [568, 42] }], program: 4500 },
    { name: 'next-screen', input: [], program: 9000 },
    { name: 'after-esc-esc', input: [{ key: 'Esc' }, { key: 'Esc' }] },
  ],
  // DEAL, three cards bought, STAND: the rows paid; F5's tune; Esc Esc in full screen.
  zantor2: [
    { name: 'menu', input: [{ key: 'Space' }] },
    { name: 'page', input: [{ key: 'g' }] },
    { name: 'menu-after-page', input: [{ at: [500, 300] }] },
    { name: 'play', input: [{ key: 'p' }] },
    // SOUND pressed by hand's timings, an instant click among them: each turns it over once.
    { name: 'sound-pressed', input: [], presses: { at: [570, 98], look: [608, 97], holds: [0, 60, 100, 150, 300, 30] }, same: true },
    { name: 'dealt', input: [{ at: [335, 65] }], program: 2000 },
    { name: 'bought', input: [{ at: [34, 42] }, { at: [83, 98] }, { at: [132, 154] }], program: 500 },
    { name: 'settled', input: [{ at: [570, 42] }], program: 9000 },
    { name: 'tune', input: [{ key: 'F5' }], tune: true, program: 3000, same: true },
    { name: 'after-esc-esc', input: [{ key: 'Esc' }, { key: 'Esc' }], fullScreen: true },
  ],
  // By touch: one number marked, DONE, 20 spots, the uncovering; Esc Esc from the touch keys.
  zantor3: [
    { name: 'menu', input: [{ at: [320, 175] }] },
    { name: 'page', input: [{ at: menu.page }] },
    { name: 'menu-after-page', input: [{ at: [500, 300] }] },
    { name: 'play', input: [{ at: menu.play }] },
    // The notice at the start of play goes by itself after a while.
    { name: 'marked', before: 2500, input: [{ at: [110, 15] }, { at: [414, 66] }], eyes: true },
    { name: 'uncovered', input: [15, 35, 55, 75, 95, 115, 135].flatMap((y) => [46, 174, 302].map((x) => ({ at: [x, y] }))).slice(0, 20), quiet: 2000 },
    // The round ends a second or so after the second Esc.
    { name: 'after-esc-esc', input: [{ key: 'Esc', touchKey: 'Esc' }, { key: 'Esc', touchKey: 'Esc' }], quiet: 1500 },
  ],
};

// A tab over the game's hides it, as when the player turns to another; the page's own tab back
// shows it.
async function hide(browser, page) {
  await browser.hide();
  await wait_for(page.evaluate, "document.visibilityState === 'hidden' && zantorPage.hiddenSince !== null", 10000, 'the page to be hidden');
}
async function show(browser, page) {
  await browser.show(page);
  await wait_for(page.evaluate, "document.visibilityState === 'visible' && zantorPage.hiddenSince === null", 10000, 'the page to be shown');
}

// The picture at a moment the program stands still: hidden, the program asleep in a wait (not
// between two slices of drawing), its state that of the time it last handed the page control.
async function frozen_screen(browser, page) {
  for (let attempt = 0; ; ++attempt) {
    await hide(browser, page);
    if (await page.evaluate('zantorPage.lastWaitMs > 0') || attempt === 8) break;
    await show(browser, page);
    await wait_program(page, 20);
  }
  return page.evaluate(read_screen);
}

function save_moment(record, name, screen, settled) {
  fs.writeFileSync(path.join(work, `${record.game}-${name}.canvas`), Buffer.from(screen.canvas, 'base64'));
  fs.writeFileSync(path.join(work, `${record.game}-${name}.page`), Buffer.from(screen.page, 'base64'));
  record.moments.push({ name, at_ms: Math.floor(screen.parked), parked_ms: screen.parked, settled, same: !!(flows[record.game].find((s) => s.name === name) || {}).same, pointer: screen.pointer, unsharp: screen.unsharp, factors: screen.factors });
}

// zantor1's countdown with the page hidden: the program's clock and picture stand still for a
// second and more, the audio rests, the renderer idles; shown again, the clock goes on from there.
// The pointer moving over the picture 60 times a second for ms of the page's time: the program's
// clock must keep the page's, gaining nothing from the input; what it costs is how many frames
// the canvas takes and how often the program wakes for it, each a second (and, as a figure, the
// page's own time running the program and the browser's share of a core).
async function moving_pace(browser, page, ms) {
  const cpu0 = content_cpu(browser);
  const r = await page.evaluate(`new Promise((done) => {
    window.zantorCosting = true;
    const canvas = document.getElementById('screen'), c = canvas.getBoundingClientRect();
    const program0 = Module._web_program_ms(), wall0 = performance.now();
    const frames0 = zantorPage.frames, waits0 = zantorPage.waits, busy0 = zantorPage.busyMs;
    let moves = 0;
    const timer = setInterval(() => {
      const x = c.left + c.width * (0.3 + 0.1 * (moves++ % 2)), y = c.top + c.height * 0.6;
      canvas.dispatchEvent(new MouseEvent('mousemove', { clientX: x, clientY: y, bubbles: true }));
    }, 1000 / 60);
    setTimeout(() => {
      clearInterval(timer);
      window.zantorCosting = false;
      const seconds = (performance.now() - wall0) / 1000;
      done({ program_ms: Module._web_program_ms() - program0, wall_ms: 1000 * seconds, moves, frames: (zantorPage.frames - frames0) / seconds,
        wakes: (zantorPage.waits - waits0) / seconds, busy: (zantorPage.busyMs - busy0) / 1000 / seconds });
    }, ${ms});
  })`);
  r.share = (content_cpu(browser) - cpu0) / (r.wall_ms / 1000);
  return r;
}

// The same, several times over: the counts and clocks summed, the share of a core the quickest
// (a busy machine only ever adds to it) and the middle one.
async function moving_paces(browser, page, ms, times = 3) {
  const all = [];
  for (let i = 0; i < times; ++i) all.push(await moving_pace(browser, page, ms));
  const sum = (k) => all.reduce((n, m) => n + m[k], 0);
  const wall = sum('wall_ms');
  const per_second = (k) => all.reduce((n, m) => n + m[k] * m.wall_ms, 0) / wall;
  return { program_ms: sum('program_ms'), wall_ms: wall, moves: sum('moves'), frames: per_second('frames'), wakes: per_second('wakes'),
    busy: per_second('busy'), share: Math.min(...all.map((m) => m.share)), shares: all.map((m) => m.share),
    middle: all.map((m) => m.share).sort((a, b) => a - b)[Math.floor(times / 2)] };
}

// What the browser costs for no more than the frames and the pointer: a bare page whose canvas,
// as large as a game's, takes a 22 x 32 block at each timer tick as the game page takes its
// pictures, with the pointer moved as over the games. The floor under every screen that moves.
const floorPage = `(() => {
  document.body.innerHTML = '<canvas id="screen" width="640" height="700" style="position:absolute;left:0;top:0;width:1100px;height:825px"></canvas>';
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const source = document.createElement('canvas');
  source.width = 640; source.height = 350;
  const sourceContext = source.getContext('2d');
  const image = sourceContext.createImageData(640, 350);
  const started = performance.now();
  window.Module = { _web_program_ms: () => performance.now() - started };
  window.zantorPage = { frames: 0, waits: 0, busyMs: 0 };
  const frame = () => {
    const ink = zantorPage.frames++ % 2 ? 170 : 0;
    for (let y = 100; y < 132; ++y) for (let x = 100; x < 122; ++x) image.data.set([ink, ink, 170, 255], 4 * (y * 640 + x));
    sourceContext.putImageData(image, 0, 0, 100, 100, 22, 32);
    context.imageSmoothingEnabled = false;
    context.drawImage(source, 100, 100, 22, 32, 100, 200, 22, 64);
    next += ${tickMs};
    setTimeout(frame, Math.max(0, next - performance.now()));
  };
  let next = performance.now();
  frame();
  return 1;
})()`;
async function floor_cost(browser) {
  const page = await browser.open_page(null, []);
  await page.evaluate(floorPage);
  await sleep(1000);
  const floor = await moving_paces(browser, page, 2000);
  await page.close();
  return floor;
}

async function hidden_countdown(browser, page, record) {
  record.busiest = await cpu_share(browser, page, 2000);
  record.moving = await moving_paces(browser, page, 2000);
  const screen = await frozen_screen(browser, page);
  const hash = await page.evaluate(canvas_hash);
  fs.writeFileSync(path.join(work, `${record.game}-hidden.canvas`), Buffer.from(screen.canvas, 'base64'));
  const still = await cpu_share(browser, page, 1200);
  const after = await page.evaluate(`[Module._web_program_ms(), zantorPage.audio ? zantorPage.audio.context.state : 'none']`);
  record.hidden = { ms: screen.ms, after_ms: after[0], audio: after[1], wall_ms: still.wall_ms, cpu: still.share, wakes: still.wakes, same_picture: hash === await page.evaluate(canvas_hash) };
  await show(browser, page);
  await wait_program(page, 100);
  record.hidden.resumed_ms = await page.evaluate('Module._web_program_ms()');
  return screen;
}


// The colour number the program shows at page pixel (x, y).
const shown_at = (page, [x, y]) => page.evaluate(`HEAPU8[Module._web_visual_page() + ${y * 640 + x}]`);

// Presses of the given holds (ms of the page's time; 0 is press and release at once) at one
// place, each of which must change what is shown at another exactly once.
async function hand_presses(page, record, p) {
  const at = await css_point(page, p.at[0], p.at[1]);
  await page.mouse('move', at.x, at.y);
  for (const hold of p.holds) {
    const before = await shown_at(page, p.look);
    await page.mouse('down', at.x, at.y);
    if (hold) await sleep(hold);
    await page.mouse('up', at.x, at.y);
    const acted = await wait_for(page.evaluate, `HEAPU8[Module._web_visual_page() + ${p.look[1] * 640 + p.look[0]}] !== ${before}`, 5000).then(() => true).catch(() => false);
    const after = await shown_at(page, p.look);
    await sleep(400);
    record.presses.push({ hold, acted, once: acted && (await shown_at(page, p.look)) === after });
  }
}

// Leaving full screen by the browser's F11 gives the game no Esc. Chromium leaves for a driver's
// F11; Firefox's reaches the page but leaves nothing, so the page is then taken out of full
// screen as the browser would.
async function f11_leaves(page) {
  const before = await page.evaluate('zantorFed.length');
  await page.press_key(keys.F11);
  await page.evaluate('document.fullscreenElement ? document.exitFullscreen().then(() => 1) : 0');
  await wait_program(page, 300);
  const escs = (await page.evaluate(`zantorFed.slice(${before})`)).filter((f) => f.kind === 0 && f.a === 0x011b).length;
  await page.alt_enter();
  await wait_for(page.evaluate, '!!document.fullscreenElement', 5000, 'full screen again after F11');
  return escs;
}

async function play_step(browser, page, record, step) {
  if (step.fullScreen) {
    // The page asks for Esc with the Keyboard Lock once in full screen, where there is one.
    await page.evaluate(`window.locks = []; if (navigator.keyboard) { const lock = navigator.keyboard.lock.bind(navigator.keyboard);
      navigator.keyboard.lock = (codes) => { locks.push(codes); return lock(codes); }; } 1`);
    await page.alt_enter();
    record.full_screen.push(await wait_for(page.evaluate, '!!document.fullscreenElement', 5000).catch(() => false));
    record.locks = await wait_for(page.evaluate, 'locks.length && locks', browser.lock ? 5000 : 300).catch(() => []);
    record.f11_escs = await f11_leaves(page);
    record.fed_before_full_screen = await page.evaluate('zantorFed.length');
  }
  if (step.before) await wait_program(page, step.before);
  const speakerBefore = await page.evaluate('window.speakerLog.length');
  if (step.presses) await hand_presses(page, record, step.presses);
  for (const a of step.input) {
    await act(page, a, record.touch);
    if (step.fullScreen) record.full_screen.push(await page.evaluate('!!document.fullscreenElement'));
  }
  if (step.tune) record.tune = await wait_for(page.evaluate, `window.speakerLog.length > ${speakerBefore} + 4`, 10000, 'the tune of F5').catch(() => false);
  if (step.fullScreen) {
    // Each Esc the game got; then out of full screen, where Esc has not left it already.
    record.esc_in_full_screen = (await page.evaluate(`zantorFed.slice(${record.fed_before_full_screen})`)).filter((f) => f.kind === 0 && f.a === 0x011b).length;
    if (await page.evaluate('!!document.fullscreenElement')) await page.alt_enter();
    record.full_screen.push(await wait_for(page.evaluate, '!document.fullscreenElement', 5000).then(() => false).catch(() => true));
  }
  let settled = true;
  if (step.program) await wait_program(page, step.program);
  if (step.hide) await hidden_countdown(browser, page, record);
  // The spot round's eyes follow the pointer: what a moving one costs.
  if (step.eyes) record.eyes = await moving_paces(browser, page, 2000);
  // A screen that never rests is compared with the game's PAUSE on: its animations stop.
  const pause = pauses[record.game];
  if (step.program) await act(page, { at: pause }, record.touch);
  if (!step.program || pause) settled = await settle(page.evaluate, step.quiet);
  save_moment(record, step.name, await frozen_screen(browser, page), settled);
  await show(browser, page);
  if (step.program) await act(page, { at: pause }, record.touch);
}

// The first zantor1 page: leaving it mid-game asks first, and staying keeps the game.
async function leaving_asks(page, record) {
  const ready = await page.evaluate('window.zantorReady');
  await page.evaluate('setTimeout(() => location.reload(), 0), 1');
  await wait_for(async () => page.dialogs.includes('beforeunload'), '1', 5000).catch(() => {});
  await sleep(100);
  record.leaving = { dialogs: page.dialogs.slice(), same_page: ready === await page.evaluate('window.zantorReady') };
  if (!record.leaving.same_page) throw new Error(`${record.game}: leaving mid-game did not ask (${record.leaving.dialogs.join(', ') || 'no dialog'}): the page reloaded`);
}

// The picture's factors at a few sizes: whole factors each way, never over the box.
async function sizes(page, record) {
  record.sizes = [];
  for (const [w, h] of [[500, 300], [1320, 1022], [1100, 900]]) {
    await page.set_viewport(w, h);
    await wait_for(page.evaluate, `innerWidth === ${w} && innerHeight === ${h} && document.getElementById('stage').clientWidth === ${w}`, 5000);
    const s = await page.evaluate(read_screen);
    record.sizes.push({ window: [w, h], factors: s.factors, css: s.css, unsharp: s.unsharp });
  }
  await page.set_viewport(null);
}

// The second game plays in a browser without audio, the last on a phone by touch alone.
async function play(browser, origin, game) {
  const errors = [];
  const phone = game === games[games.length - 1] && games.length > 1 && browser.touch;
  const silent = game === games[1] && games.length > 2;
  const page = await open_page(browser, `${origin}/${game}.html?clock=1700000000`, errors, { phone, silent });
  const record = { game, errors, moments: [], touch: phone, silent, full_screen: [], presses: [], lock: browser.lock };
  record.ready_ms = await wait_for(page.evaluate, 'window.zantorReady', 15000);
  await page.evaluate(`window.audioStates = []; 1`);
  // The title's animation, before any input, once the page has settled in.
  await sleep(1000);
  record.title = await cpu_share(browser, page, 1500);
  if (game === games[0]) record.menu_cpu = null;
  if (phone) {
    record.touch_keys = await page.evaluate(`[...document.querySelectorAll('#keys button')].map((b) => [b.textContent, b.offsetWidth, b.offsetHeight])`);
    record.layout = await page.evaluate(`(() => { const c = document.getElementById('screen').getBoundingClientRect(), k = document.getElementById('keys').getBoundingClientRect(); return { canvas: [c.left, c.top, c.width, c.height], keys: [k.left, k.top, k.width, k.height], width: innerWidth }; })()`);
  }
  for (const step of flows[game]) {
    if (process.env.ZANTOR_TRACE) say(`${game}: ${step.name}`);
    await play_step(browser, page, record, step);
    if (step.name === 'menu') {
      // The first key or tap started the sound; it rests in silence and wakes at the next note.
      record.audio_started = await page.evaluate("typeof zantorPage === 'object' && zantorPage.audio ? zantorPage.audio.context.state : 'none'");
      if (record.audio_started !== 'none') await page.evaluate("audioStates.push(zantorPage.audio.context.state); zantorPage.audio.context.addEventListener('statechange', () => audioStates.push(zantorPage.audio.context.state)); 1");
      if (game === games[0]) record.menu_cpu = await cpu_share(browser, page, 2000);
      if (silent) await sizes(page, record);
    }
    if (step.name === 'page' && record.audio_started !== 'none')
      record.rested = await wait_for(page.evaluate, "zantorPage.audio.context.state === 'suspended'", 15000, 'the audio to rest').catch(() => false);
    if (step.name === 'menu-after-page' && game === games[0]) await leaving_asks(page, record);
  }
  fs.writeFileSync(path.join(work, `${game}-browser.png`), await page.screenshot());
  // Exit from the menu; a game that left a notice up after Esc Esc takes the first key for it.
  for (let attempt = 0; attempt < 3 && !record.ended; ++attempt) {
    await act(page, phone ? { at: menu.exit } : { key: 'e' }, phone);
    record.ended = await wait_for(page.evaluate, 'window.zantorEnded', 15000).catch(() => null);
  }
  // A game that did not end is told with the rest of what its record shows.
  if (!record.ended) {
    Object.assign(record, await page.evaluate('({ speaker: window.speakerLog, inputs: zantorInputs, fed: zantorFed, audio_states: audioStates })'));
    await page.close();
    return record;
  }
  record.end_text = await page.evaluate("document.getElementById('ended-text').textContent");
  record.speaker = await page.evaluate('window.speakerLog');
  record.inputs = await page.evaluate('zantorInputs');
  record.fed = await page.evaluate('zantorFed');
  record.audio_states = await page.evaluate('audioStates');
  record.leaving_after_end = await page.evaluate("(() => { const e = new Event('beforeunload', { cancelable: true }); dispatchEvent(e); return e.defaultPrevented; })()");
  await page.close();
  return record;
}
// ---- the headless host's pictures of the same moments ----
const ega = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
  0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];

// What the machine was fed in the page, as a headless script at the same program times (a
// recording of the page), a shot at each moment.
function key_name(i) {
  if (i.code === 'Space') return 'Space';
  if (i.code === 'Escape') return 'Esc';
  if (i.code === 'Enter' || i.code === 'NumpadEnter') return i.alt ? null : 'Enter';
  if (/^F\d+$/.test(i.code)) return i.code;
  if (/^Key[A-Z]$/.test(i.code) || /^Digit\d$/.test(i.code)) return i.key;
  if (!i.code && i.key && i.key.length === 1) return i.key;
  return null;
}
function headless_script(record, shotDir) {
  const events = [];
  let buttons = 0;
  for (const f of record.fed) {
    const at = f.ms;
    if (f.kind === 0) events.push({ at, lines: [`key 0x${f.a.toString(16).padStart(4, '0')}`] });
    if (f.kind === 1) events.push({ at, lines: [`move ${f.a} ${f.b}`] });
    if (f.kind === 2) {
      const lines = [];
      for (const [bit, name] of [[1, 'left'], [2, 'right']])
        if ((f.a & bit) !== (buttons & bit)) lines.push(`${f.a & bit ? 'press' : 'release'} ${name}`);
      buttons = f.a;
      events.push({ at, lines });
    }
  }
  for (const m of record.moments) events.push({ at: m.at_ms, lines: [`shot ${path.join(shotDir, record.game + '-' + m.name + '.png')}`], shot: true });
  events.sort((a, b) => a.at - b.at || (a.shot ? 1 : 0) - (b.shot ? 1 : 0));
  const lines = [];
  let now = 0;
  for (const e of events) {
    if (e.at > now) lines.push(`wait ${e.at - now}`);
    now = Math.max(now, e.at);
    lines.push(...e.lines);
  }
  lines.push('wait 30000');
  return lines.join('\n') + '\n';
}

// The same notes in the same order, and the tunes as long as on the headless host: the ticks
// that drive them keep time.
function compare_speaker(record, headlessLog) {
  const want = headlessLog.trim() ? headlessLog.trim().split('\n').map((l) => l.split(' ').map(Number)) : [];
  // The host tells the page each setting; the headless log holds the changes only.
  const got = record.speaker.filter((c, i, all) => i === 0 || c[1] !== all[i - 1][1]);
  const notes = (changes) => changes.map((c) => c[1]).join(' ');
  say(`${record.game} speaker: ${got.length} changes in the page, ${want.length} on the headless host`);
  // Each change as on the headless host within a tick: two sounds at once (a tune's note, a
  // click's beep) may come in either order within the millisecond the replay rounds to.
  const used = new Array(want.length).fill(false);
  const unmatched = [];
  for (const [ms, hz] of got) {
    let best = -1;
    for (let j = 0; j < want.length && best < 0; ++j)
      if (!used[j] && want[j][1] === hz && Math.abs(want[j][0] - ms) <= tickMs) best = j;
    if (best < 0) unmatched.push(`${hz} Hz at ${Math.round(ms)} ms`);
    else used[best] = true;
  }
  if (unmatched.length || got.length !== want.length)
    return [`${record.game}: the speaker played ${notes(got).slice(0, 200)} in the page, ${notes(want).slice(0, 200)} headless; not headless within a tick: ${unmatched.slice(0, 5).join(', ')}`];
  const faults = [];
  let first = 0;
  for (let i = 1; i <= want.length; ++i) {
    if (i < want.length && want[i][0] - want[i - 1][0] <= 1000) continue;
    const spanGot = got[i - 1][0] - got[first][0];
    const spanWant = want[i - 1][0] - want[first][0];
    const offset = got[first][0] - want[first][0];
    say(`${record.game} speaker: changes ${first} to ${i - 1} took ${Math.round(spanGot)} ms in the page, ${Math.round(spanWant)} ms headless, from ${Math.round(offset)} ms apart`);
    if (Math.abs(spanGot - spanWant) > 3 * tickMs || Math.abs(offset) > 3 * tickMs)
      faults.push(`${record.game}: the tune of changes ${first} to ${i - 1} took ${Math.round(spanGot)} ms in the page, ${Math.round(spanWant)} ms headless, started ${Math.round(offset)} ms apart`);
    first = i;
  }
  return faults;
}

function compare(record) {
  const problems = [];
  if (!record.ended) return [`${record.game} did not end at the menu`];
  const dir = path.join(work, 'headless');
  fs.mkdirSync(dir, { recursive: true });
  // The program's clock stops only on whole milliseconds, so that a script can name each stop.
  const between = record.fed.filter((i) => !Number.isInteger(i.ms)).concat(record.moments.filter((m) => !Number.isInteger(m.parked_ms)));
  if (between.length) problems.push(`${record.game}: the page took input or stood still between two milliseconds, at ${between.slice(0, 3).map((i) => i.ms !== undefined ? i.ms : i.parked_ms).join(', ')} ms`);
  const script = path.join(dir, record.game + '.txt');
  fs.writeFileSync(script, headless_script(record, dir));
  const log = path.join(dir, record.game + '-speaker.txt');
  const run = require('child_process').spawnSync(path.join(native, record.game), ['--headless', '--clock', '1700000000', '--script', script, '--speaker-log', log], { encoding: 'utf8', timeout: 120000 });
  if (run.status !== record.ended.status) problems.push(`headless ${record.game} ended with ${run.status}, the page with ${record.ended.status}: ${run.stderr}`);
  problems.push(...compare_speaker(record, fs.existsSync(log) ? fs.readFileSync(log, 'utf8') : ''));
  // Each step moved the game on (a tune only plays), so an input the game never got shows here
  // though the replay, made of what the page took, agrees.
  for (let k = 1; k < record.moments.length; ++k) {
    const m = record.moments[k];
    const before = fs.readFileSync(path.join(work, `${record.game}-${record.moments[k - 1].name}.page`));
    const now = fs.readFileSync(path.join(work, `${record.game}-${m.name}.page`));
    if (!m.same && before.equals(now)) problems.push(`${record.game}: ${m.name} shows the picture of ${record.moments[k - 1].name}: the game did not take its input`);
  }
  for (const m of record.moments) {
    const shot = path.join(dir, `${record.game}-${m.name}.png`);
    if (!fs.existsSync(shot)) {
      problems.push(`${record.game}: the headless replay made no shot of ${m.name}`);
      continue;
    }
    const png = read_png(shot);
    const page = fs.readFileSync(path.join(work, `${record.game}-${m.name}.page`));
    const canvas = fs.readFileSync(path.join(work, `${record.game}-${m.name}.canvas`));
    let pageDiff = 0, outside = 0, inside = 0;
    const px = m.pointer >= 0 ? m.pointer % 640 : -100, py = m.pointer >= 0 ? Math.floor(m.pointer / 640) : -100;
    for (let i = 0; i < 640 * 350; ++i) {
      const want = png.pixels[i];
      const got = (canvas[4 * i] << 16) | (canvas[4 * i + 1] << 8) | canvas[4 * i + 2];
      const x = i % 640, y = Math.floor(i / 640);
      const inBox = x >= px && x < px + 11 && y >= py && y < py + 16;
      if (ega[page[i] & 15] !== want) ++pageDiff;
      if (got === want && canvas[4 * i + 3] === 255) continue;
      // The arrow: 11 x 16 from the driver's position, black and white only.
      const arrow = inBox && (got === 0 || got === 0xFFFFFF);
      if (arrow) ++inside; else ++outside;
    }
    // The click or tap went through the letterbox to the page pixel aimed at.
    if (m.name === 'menu-after-page' && m.pointer >= 0 && m.pointer !== 300 * 640 + 500)
      problems.push(`${record.game}: the ${record.touch ? 'tap' : 'click'} at 500,300 put the pointer at ${m.pointer % 640},${Math.floor(m.pointer / 640)}`);
    const line = `${record.game} ${m.name} at ${m.at_ms} ms${m.settled ? '' : ' (still moving)'}: page ${pageDiff} pixels differ, canvas ${outside} outside the arrow (${inside} arrow pixels); shown at ${m.factors.join(' x ')}, ${m.unsharp} pixels not whole-factor`;
    say(line);
    if (png.width !== 640 || png.height !== 350 || pageDiff || outside || (m.pointer >= 0 && !inside) || m.unsharp) problems.push(line);
  }
  return problems;
}

// Each finger tap, mapped through the letterbox: the page pixel under the middle of the CSS
// pixel it named, as a finger on a phone sees it.
function check_taps(record) {
  const problems = [];
  if (!record.touch) return problems;
  const l = record.layout;
  if (Math.round(l.canvas[2]) !== l.width) problems.push(`${record.game}: on the phone the picture is ${l.canvas[2]} CSS pixels wide, not the full ${l.width}`);
  if (l.keys[1] < l.canvas[1] + l.canvas[3] - 1) problems.push(`${record.game}: the touch keys (top ${l.keys[1]}) overlap the picture (bottom ${l.canvas[1] + l.canvas[3]})`);
  const labels = record.touch_keys.map((k) => k[0]).join(' ');
  if (labels !== 'Esc F1 F2 F4 F5 F6 F7 Enter') problems.push(`${record.game}: the touch keys are ${labels}`);
  for (const [label, w, h] of record.touch_keys) if (w < 44 || h < 44) problems.push(`${record.game}: the touch key ${label} is ${w} x ${h} CSS pixels, under a finger's 44`);
  const taps = record.inputs.filter((i) => i.type === 'touchstart');
  const keysTapped = record.inputs.filter((i) => i.type === 'keydown' && i.code === 'Escape').length;
  say(`${record.game}: ${taps.length} taps on the picture, ${keysTapped} Esc from the touch keys; keys ${record.touch_keys.map((k) => k[0] + ' ' + k[1] + 'x' + k[2]).join(', ')}`);
  if (keysTapped !== 2) problems.push(`${record.game}: ${keysTapped} Esc came from the touch keys, not 2`);
  return problems;
}

// An animation or a moving pointer costs the page's frames, never one per move: at most a
// frame each frame time (50 ms) and a wake each frame and tick. Counts, not CPU time, so a loaded machine makes
// them smaller, never larger; the bound before this pace was three times over (a frame and a
// wake each move).
const frameBound = 1000 / 50 + 1;
const wakeBound = 1000 / 50 + 1193182 / 65536 + 2;
function frame_cost(game, what, m) {
  const problems = [];
  if (m.frames > frameBound) problems.push(`${game}: ${what} took ${m.frames.toFixed(1)} frames a second, over ${frameBound}`);
  if (m.wakes > wakeBound) problems.push(`${game}: ${what} woke the program ${m.wakes.toFixed(1)} times a second, over ${wakeBound.toFixed(1)}`);
  return problems;
}

// A screen with the pointer moving costs the browser's pages at most floorTimes the floor: the
// screen's quickest of three measurements, the floor's middle one (its quickest is as often a
// lucky one: the CPU time comes in hundredths of a second). On a machine busy with more than
// half its cores the figures are told, not bound: they are then the machine's as much as the page's.
const floorTimes = 3;
function cost_bound(r, floor, load) {
  const problems = [];
  for (const [what, m] of [['the eyes with the pointer moving', r.eyes], ['the countdown with the pointer moving', r.moving]]) {
    if (!m || !floor) continue;
    const line = `${r.game}: ${what} cost ${(100 * m.share).toFixed(1)} % of a core at the quickest (${m.shares.map((x) => (100 * x).toFixed(1)).join(', ')}), the floor ${(100 * floor.middle).toFixed(1)} %`;
    if (load.busy) say(`${line}; not bound, the machine was busy (load ${load.average.toFixed(1)} on ${load.cores} cores)`);
    else if (m.share > floorTimes * floor.middle) problems.push(`${line}: over ${floorTimes} times the floor`);
    else say(`${line}: within ${floorTimes} times the floor`);
  }
  return problems;
}

function check_page(r) {
  const problems = [];
  if (r.errors.length) problems.push(`${r.game}: the console showed ${r.errors.length} errors: ${r.errors.join(' | ')}`);
  if (r.end_text !== `${r.game} has ended.`) problems.push(`${r.game}: the page said '${r.end_text}' at the end`);
  if (r.leaving_after_end) problems.push(`${r.game}: leaving the page still asks after the game ended`);
  if (r.ready_ms > 3000) problems.push(`${r.game}: ready after ${Math.round(r.ready_ms)} ms`);
  say(`${r.game}: ready ${Math.round(r.ready_ms)} ms after navigation; audio at the menu ${r.audio_started}, its states after ${r.audio_states.join(' ')}`);
  // The first key or tap starts Web Audio, as browsers allow only then; silence lets it rest.
  if ((r.audio_started === 'none') !== r.silent) problems.push(`${r.game}: audio ${r.audio_started} in a browser ${r.silent ? 'without' : 'with'} audio`);
  if (!r.silent && !r.rested) problems.push(`${r.game}: the audio did not rest after the silence`);
  if (!r.silent && !r.audio_states.join(' ').includes('suspended running')) problems.push(`${r.game}: the audio did not wake at a note after resting (${r.audio_states.join(' ')})`);
  if (r.title) {
    const t = r.title;
    say(`${r.game}: the title: ${t.frames.toFixed(1)} frames and ${t.wakes.toFixed(1)} wakes a second, the program ${(100 * t.busy).toFixed(1)} % of the page's time, the browser's pages ${(100 * t.share).toFixed(1)} % of a core`);
    problems.push(...frame_cost(r.game, 'the title', t));
  }
  if (r.menu_cpu) {
    say(`${r.game}: renderer at the menu ${(100 * r.menu_cpu.share).toFixed(1)} % of a core, at the countdown ${(100 * r.busiest.share).toFixed(1)} %, hidden ${(100 * r.hidden.cpu).toFixed(1)} %; the program woke ${r.menu_cpu.wakes.toFixed(1)} times a second at the menu, ${r.busiest.wakes.toFixed(1)} at the countdown, ${r.hidden.wakes.toFixed(1)} hidden`);
    // The renderer's share of a core also counts the browser's own work and, on a loaded
    // machine, its contention; what the program costs is how often it wakes.
    if (r.menu_cpu.wakes > 2 * 18.2) problems.push(`${r.game}: at the menu the program woke ${r.menu_cpu.wakes.toFixed(1)} times a second, more than twice a tick`);
    if (r.hidden.wakes > 0) problems.push(`${r.game}: hidden, the program woke ${r.hidden.wakes.toFixed(1)} times a second`);
  }
  for (const p of r.presses) {
    if (!p.acted) problems.push(`${r.game}: a press held ${p.hold} ms did nothing`);
    else if (!p.once) problems.push(`${r.game}: a press held ${p.hold} ms acted more than once`);
  }
  if (r.presses.length) say(`${r.game}: presses held ${r.presses.map((p) => p.hold).join(', ')} ms acted ${r.presses.map((p) => p.acted && p.once ? 'once' : 'wrong').join(', ')}`);
  if (r.eyes) {
    const e = r.eyes;
    say(`${r.game}: the eyes following a pointer moved ${e.moves} times: ${e.frames.toFixed(1)} frames and ${e.wakes.toFixed(1)} wakes a second, the program ${(100 * e.busy).toFixed(1)} % of the page's time, the browser's pages ${(100 * e.share).toFixed(1)} % of a core`);
    problems.push(...frame_cost(r.game, 'the eyes with the pointer moving', e));
  }
  if (r.moving) {
    const m = r.moving;
    say(`${r.game}: the countdown with the pointer moving: ${m.frames.toFixed(1)} frames and ${m.wakes.toFixed(1)} wakes a second, the program ${(100 * m.busy).toFixed(1)} % of the page's time, the browser's pages ${(100 * m.share).toFixed(1)} % of a core`);
    problems.push(...frame_cost(r.game, 'the countdown with the pointer moving', m));
    say(`${r.game}: the pointer moved ${m.moves} times in ${Math.round(m.wall_ms)} ms of the page's time; the program's clock went ${Math.round(m.program_ms)} ms`);
    // Never faster than the page (by more than the lead the program may take); a stall the
    // page gives up on a loaded machine may make it slower.
    if (m.program_ms > 1.01 * m.wall_ms + 60 || m.program_ms < 0.8 * m.wall_ms)
      problems.push(`${r.game}: with the pointer moving the program's clock went ${Math.round(m.program_ms)} ms in ${Math.round(m.wall_ms)} ms of the page's`);
  }
  if (r.hidden) {
    const h = r.hidden;
    say(`${r.game}: hidden for ${Math.round(h.wall_ms)} ms at program time ${h.ms.toFixed(1)}; after it ${h.after_ms.toFixed(1)}, audio ${h.audio}; shown again, ${h.resumed_ms.toFixed(1)}`);
    if (h.after_ms !== h.ms || !h.same_picture) problems.push(`${r.game}: while hidden the program's clock went from ${h.ms} to ${h.after_ms} ms${h.same_picture ? '' : ' and the picture changed'}`);
    if (h.audio === 'running') problems.push(`${r.game}: the audio ran on while hidden`);
    if (h.resumed_ms < h.ms + 100 || h.resumed_ms > h.ms + 1000) problems.push(`${r.game}: shown again, the clock went on at ${h.resumed_ms}, not from ${h.ms}`);
  }
  if (r.leaving) {
    say(`${r.game}: leaving mid-game opened ${r.leaving.dialogs.join(', ') || 'no dialog'}`);
    if (!r.leaving.dialogs.includes('beforeunload') || !r.leaving.same_page) problems.push(`${r.game}: leaving mid-game did not ask (${r.leaving.dialogs.join(', ')}), or the game was lost`);
  }
  if (r.game === 'zantor1' && !r.inputs.some((i) => i.type === 'keydown' && i.code === '' && i.key === 'g'))
    problems.push(`${r.game}: the word field typed no g`);
  if (r.game === 'zantor2') {
    say(`${r.game}: full screen ${r.full_screen.join(', ')}; F5's tune ${r.tune ? 'played' : 'did not play'}`);
    // With the Keyboard Lock Esc stays in full screen; without it the browser leaves at the
    // first, and the page hands the game that Esc.
    const want = r.lock ? 'true,true,true,false' : 'true,false,false,false';
    if (r.full_screen.join() !== want) problems.push(`${r.game}: full screen over Alt+Enter, Esc, Esc, leaving was ${r.full_screen.join(', ')}, not ${want}`);
    say(`${r.game}: of Esc Esc in full screen the game got ${r.esc_in_full_screen}`);
    if (r.esc_in_full_screen !== 2) problems.push(`${r.game}: of Esc Esc in full screen the game got ${r.esc_in_full_screen}`);
    if (r.f11_escs !== 0) problems.push(`${r.game}: leaving full screen by F11 gave the game ${r.f11_escs} Esc`);
    if (!r.tune) problems.push(`${r.game}: F5 did not start the tune`);
    if (JSON.stringify(r.locks) !== (r.lock ? '[["Escape"]]' : '[]')) problems.push(`${r.game}: in full screen the page locked ${JSON.stringify(r.locks)}`);
    if (!r.inputs.some((i) => i.type === 'keydown' && i.code === 'F5')) problems.push(`${r.game}: F5 did not reach the page`);
  }
  for (const s of r.sizes || []) {
    const want = [Math.max(1, Math.floor(s.css[0] / 640)), Math.max(1, Math.floor(s.css[1] / 350))];
    say(`${r.game}: in ${s.window.join('x')} the picture is ${s.css.join('x')} CSS pixels from ${s.factors.join(' x ')} whole factors, ${s.unsharp} pixels off`);
    if (s.factors.join() !== want.join() || s.unsharp) problems.push(`${r.game}: in ${s.window.join('x')} the factors were ${s.factors.join(' x ')}, not ${want.join(' x ')} (${s.unsharp} pixels off)`);
  }
  return problems.concat(check_taps(r));
}

// A wrong address option is said on the page in words, and the program does not start.
async function bad_options(browser, origin) {
  const problems = [];
  for (const [query, word] of [['clock=abc', 'clock=abc'], ['far-memory=-5', 'far-memory=-5']]) {
    const errors = [];
    const page = await open_page(browser, `${origin}/zantor1.html?${query}`, errors);
    const said = await wait_for(page.evaluate, 'window.zantorRefused', 10000).catch(() => '');
    const shown = await page.evaluate("getComputedStyle(document.getElementById('ended')).display !== 'none' && document.getElementById('ended-text').textContent");
    await sleep(300);
    const started = await page.evaluate('!!window.zantorReady || !!window.zantorEnded');
    say(`?${query}: the page says "${shown}"`);
    if (!said || !shown || !shown.includes(word) || started || errors.length) problems.push(`?${query}: the page said "${shown}", the program ${started ? 'started' : 'did not start'}; ${errors.join(' | ')}`);
    await page.close();
  }
  return problems;
}

// A first visit on a slow connection (DevTools' "Fast 3G": 563 ms, 1.44 Mbit/s down) in a
// fresh profile: the first picture, the bytes that came, and the .wasm fetched from the start.
async function slow_first_visit(browser, origin) {
  const { browserContextId } = await browser.send('Target.createBrowserContext');
  const network = { offline: false, latency: 562.5, downloadThroughput: 180000, uploadThroughput: 84375 };
  const errors = [];
  const page = await open_page(browser, `${origin}/zantor2.html?clock=1700000000`, errors, { context: browserContextId, network });
  const ready = await wait_for(page.evaluate, 'window.zantorReady', 60000);
  const entries = await page.evaluate(`performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource')).map((e) => ({ name: e.name.split('/').pop().split('?')[0], type: e.initiatorType, start: e.startTime, end: e.responseEnd, bytes: e.transferSize, body: e.encodedBodySize, size: e.decodedBodySize }))`);
  await browser.send('Target.closeTarget', { targetId: page.targetId });
  await browser.send('Target.disposeBrowserContext', { browserContextId });
  const wasm = entries.find((e) => e.name === 'zantor2.wasm');
  const js = entries.find((e) => e.name === 'zantor2.js');
  const weight = entries.filter((e) => /zantor2\.(html|js|wasm)/.test(e.name));
  const sum = (k) => weight.reduce((n, e) => n + e[k], 0);
  const result = { ready, body: sum('body'), size: sum('size') };
  say(`slow first visit: first picture ${Math.round(ready)} ms after navigation; ${weight.map((e) => `${e.name} ${e.body} bytes (${e.size} unpacked) by ${Math.round(e.end)} ms`).join(', ')}; ${result.body} bytes in all`);
  const problems = [];
  if (errors.length) problems.push(`slow first visit: ${errors.join(' | ')}`);
  if (!wasm || !js) problems.push('slow first visit: no .wasm or .js fetched');
  else {
    say(`slow first visit: the .wasm fetch (${wasm.type}) began at ${Math.round(wasm.start)} ms, the .js came by ${Math.round(js.end)} ms`);
    if (wasm.type !== 'link' || wasm.start >= js.end) problems.push(`slow first visit: the .wasm (${wasm.type}) began at ${Math.round(wasm.start)} ms, not before the .js came (${Math.round(js.end)} ms)`);
    if (wasm.body >= wasm.size) problems.push(`slow first visit: the .wasm came as ${wasm.body} bytes, not compressed from ${wasm.size}`);
  }
  return { result, problems };
}

// With the server gone and the network off, the site still opens and a game plays from what
// the service worker kept on the first visit.
async function offline_visit(browser, origin, server) {
  const problems = [];
  const errors = [];
  const first = await open_page(browser, `${origin}/index.html`, errors);
  const kept = await wait_for(first.evaluate, `navigator.serviceWorker.ready.then(() => caches.keys()).then((n) => n.length && caches.open(n[0])).then((c) => c ? c.keys() : []).then((k) => k.length >= 16 && k.length)`, 30000, 'the service worker to keep the site').catch(() => 0);
  await browser.send('Target.closeTarget', { targetId: first.targetId });
  server.shut();
  const page = await open_page(browser, null, errors, { offline: true, network: { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 } });
  await page.send('Page.navigate', { url: `${origin}/` });
  const index = await wait_for(page.evaluate, "document.getElementById('offline') && document.getElementById('offline').textContent", 15000).catch(() => '');
  await page.send('Page.navigate', { url: `${origin}/zantor3.html?clock=1700000000` });
  const ready = await wait_for(page.evaluate, 'window.zantorReady', 15000).catch(() => 0);
  const installable = await page.send('Page.getInstallabilityErrors').catch((e) => ({ installabilityErrors: [{ errorId: String(e) }] }));
  await browser.send('Target.closeTarget', { targetId: page.targetId });
  const installErrors = installable.installabilityErrors.map((e) => e.errorId);
  say(`offline: ${kept} files kept; the index ${index ? 'opened' : 'did not open'}, zantor3 ${ready ? `played after ${Math.round(ready)} ms` : 'did not start'}; installable: ${installErrors.join(', ') || 'yes'}`);
  if (!kept || !index || !ready) problems.push(`offline: ${kept} files kept, index ${!!index}, game ready ${ready}`);
  if (!/offline|without a network/.test(index)) problems.push(`offline: the index does not say it plays offline ("${index}")`);
  if (installErrors.length) problems.push(`offline: not installable: ${installErrors.join(', ')}`);
  if (errors.length) problems.push(`offline: ${errors.join(' | ')}`);
  return problems;
}

(async () => {
  // However the browser hangs, the test ends on its own, with what the games played so far show.
  const results = [];
  let browser = null;
  const watchdog = setTimeout(() => {
    for (const r of results) check_page(r).forEach((p) => shout('FAIL ' + p));
    shout(`web_browser.js: no end after 540 s, ${results.length} of ${games.length} games played`);
    // Firefox, unlike Chromium on its pipe, outlives the connection.
    if (browser) browser.child.kill();
    process.exit(1);
  }, 540000);
  watchdog.unref();
  const server = await serve(site);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const problems = [];
  let failed = false;
  let slow = null;
  let floor = null;
  try {
    browser = kind === 'firefox' ? await launch_firefox(browserPath, profile, 1100, 900) : launch_chromium(browserPath, profile, 1100, 900);
    for (const game of games) {
      results.push(await play(browser, origin, game));
    }
    floor = await floor_cost(browser);
    say(`the floor, a bare page's frames at each tick with the pointer moving: ${floor.frames.toFixed(1)} frames a second, ${(100 * floor.middle).toFixed(1)} % of a core in the middle (${floor.shares.map((x) => (100 * x).toFixed(1)).join(', ')})`);
    if (games.length === 3) {
      problems.push(...await bad_options(browser, origin));
      // DevTools alone throttles the network and tells whether the site installs.
      if (browser.network) {
        slow = await slow_first_visit(browser, origin);
        problems.push(...slow.problems);
        problems.push(...await offline_visit(browser, origin, server));
      }
    }
  } catch (e) {
    shout('web_browser.js: ' + (e.stack || e));
    failed = true;
  } finally {
    if (browser) await browser.close();
    server.shut();
  }
  fs.writeFileSync(path.join(work, `browser-${kind}.json`), JSON.stringify({ results, slow: slow && slow.result, floor }, null, 1));
  const cores = require('os').cpus().length, average = require('os').loadavg()[0];
  const load = { cores, average, busy: average > cores / 2 };
  for (const r of results) problems.push(...compare(r), ...check_page(r), ...cost_bound(r, floor, load));
  problems.forEach((p) => shout('FAIL ' + p));
  if (problems.length || results.length !== games.length) failed = true;
  process.exit(failed ? 1 : 0);
})();
