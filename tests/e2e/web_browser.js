// Plays each game's page in headless Chromium over the DevTools protocol (a pipe, no packages),
// then replays the same input at the same program times on the headless host and compares.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const { spawn } = require('child_process');

// Usage: node web_browser.js SITE WORK CHROMIUM NATIVE_BUILD GAME...
const [site, work, chromium, native, ...games] = process.argv.slice(2);
const settleMs = 600;
const stepLimitMs = 8000;

// ---- a static server for the site and the reference pictures, on the loopback only ----
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- Chromium's DevTools protocol over --remote-debugging-pipe (fd 3 in, fd 4 out) ----
function launch(profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-pipe',
    '--window-size=1100,900', 'about:blank'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const child = spawn(chromium, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let stderr = '';
  child.stdio[2].on('data', (d) => { stderr += d; });
  const pending = new Map();
  const listeners = [];
  let nextId = 1;
  let buffer = '';
  child.stdio[4].on('data', (chunk) => {
    buffer += chunk.toString('utf8');
    let end;
    while ((end = buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      if (message.id && pending.has(message.id)) {
        const { resolve, reject } = pending.get(message.id);
        pending.delete(message.id);
        if (message.error) reject(new Error(JSON.stringify(message.error)));
        else resolve(message.result);
      } else if (message.method) {
        listeners.forEach((l) => l(message));
      }
    }
  });
  const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, { resolve, reject });
    child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  });
  return { child, send, listeners, stderr: () => stderr };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function open_page(browser, url, errors, tall, silent) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const send = (method, params) => browser.send(method, params, sessionId);
  browser.listeners.push((m) => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Runtime.exceptionThrown') errors.push('exception: ' + JSON.stringify(m.params.exceptionDetails.exception || m.params.exceptionDetails.text));
    if (m.method === 'Runtime.consoleAPICalled' && (m.params.type === 'error' || m.params.type === 'warning' || m.params.type === 'assert'))
      errors.push(`console.${m.params.type}: ` + m.params.args.map((a) => a.value !== undefined ? a.value : a.description).join(' '));
    if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error') errors.push('log: ' + m.params.entry.text + ' ' + (m.params.entry.url || ''));
  });
  await send('Runtime.enable');
  await send('Log.enable');
  await send('Page.enable');
  await send('Performance.enable');
  // A browser that gives no audio: the game must play on, silent, at the same pace.
  if (silent) await send('Page.addScriptToEvaluateOnNewDocument', { source: 'window.AudioContext = undefined; window.webkitAudioContext = undefined;' });
  if (tall) {
    await send('Emulation.setDeviceMetricsOverride', { width: 600, height: 900, deviceScaleFactor: 1, mobile: false });
    await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  }
  await send('Page.navigate', { url });
  const evaluate = async (expression) => {
    const r = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error('evaluate failed: ' + expression + ': ' + JSON.stringify(r.exceptionDetails));
    return r.result.value;
  };
  return { send, evaluate, targetId };
}

async function wait_for(evaluate, expression, limitMs) {
  const start = Date.now();
  for (;;) {
    const value = await evaluate(expression).catch(() => undefined);
    if (value) return value;
    if (Date.now() - start > limitMs) throw new Error('timed out waiting for ' + expression);
    await sleep(50);
  }
}

// The canvas and the program's visual page, read at one moment, with the program's clock.
const read_screen = `(() => {
  const c = document.getElementById('screen');
  const rgba = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  const at = Module._web_visual_page();
  const page = at ? HEAPU8.slice(at, at + 640 * 350) : new Uint8Array(640 * 350);
  const b64 = (bytes) => { let s = ''; for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)); return btoa(s); };
  return { ms: Module._web_program_ms(), pointer: Module._web_pointer_at(), width: c.width, height: c.height, canvas: b64(rgba), page: b64(page) };
})()`;

// Waits until the canvas has stayed the same for settleMs; false when it keeps changing.
async function settle(evaluate) {
  const start = Date.now();
  let last = null;
  let since = Date.now();
  for (;;) {
    const hash = await evaluate(`(() => { const d = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 350).data; let h = 0; for (let i = 0; i < d.length; i += 4) h = (h * 31 + d[i] + (d[i + 1] << 8) + (d[i + 2] << 16)) | 0; return h; })()`);
    if (hash !== last) { last = hash; since = Date.now(); }
    if (Date.now() - since >= settleMs) return true;
    if (Date.now() - start > stepLimitMs) return false;
    await sleep(50);
  }
}

const keys = {
  Space: { key: ' ', code: 'Space', text: ' ', vk: 32 },
  Esc: { key: 'Escape', code: 'Escape', vk: 27 },
  Enter: { key: 'Enter', code: 'Enter', text: '\r', vk: 13 },
};
function key_of(name) {
  if (keys[name]) return keys[name];
  const ch = name.toLowerCase();
  return { key: ch, code: 'Key' + ch.toUpperCase(), text: ch, vk: ch.toUpperCase().charCodeAt(0) };
}

async function press_key(page, name) {
  const k = key_of(name);
  const base = { key: k.key, code: k.code, windowsVirtualKeyCode: k.vk, nativeVirtualKeyCode: k.vk };
  await page.send('Input.dispatchKeyEvent', Object.assign({ type: k.text ? 'keyDown' : 'rawKeyDown', text: k.text }, base));
  await page.send('Input.dispatchKeyEvent', Object.assign({ type: 'keyUp' }, base));
}

// The CSS point at the middle of page pixel (x, y), through the letterbox.
async function css_point(page, x, y) {
  return page.evaluate(`(() => { const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left + (${x} + 0.5) * r.width / 640, y: r.top + (${y} + 0.5) * r.height / 350 }; })()`);
}

// A finger: the left button where it touches.
async function tap(page, x, y) {
  const p = await css_point(page, x, y);
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y }] });
  await sleep(100);
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function click(page, x, y) {
  const p = await css_point(page, x, y);
  await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: p.x, y: p.y });
  await page.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: p.x, y: p.y, button: 'left', buttons: 1, clickCount: 1 });
  await sleep(100);
  await page.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: p.x, y: p.y, button: 'left', buttons: 0, clickCount: 1 });
}

// The renderer's CPU time (user + system) from /proc, in seconds.
function renderer_cpu_seconds(browserPid) {
  let total = 0;
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!cmd.includes('--type=renderer') || !cmd.includes(chromium.split('/').pop())) continue;
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (!ancestor_is(pid, browserPid)) continue;
      total += (Number(fields[11]) + Number(fields[12])) / 100;
    } catch (e) { /* the process ended */ }
  }
  return total;
}
function ancestor_is(pid, ancestor) {
  for (let p = String(pid), n = 0; p && p !== '0' && n < 10; ++n) {
    if (Number(p) === ancestor) return true;
    const stat = fs.readFileSync(`/proc/${p}/stat`, 'utf8');
    p = stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1];
  }
  return false;
}

// The moments each game is played through: a key or a click, then the screen it settles on.
const steps = (touch) => [
  { name: 'menu', actions: [{ key: 'Space' }] },
  { name: 'page', actions: [{ key: 'g' }] },
  { name: 'menu-after-page', actions: [{ click: [500, 300], touch }] },
  { name: 'play', actions: [{ key: 'p' }] },
  { name: 'after-esc-esc', actions: [{ key: 'Esc' }, { key: 'Esc' }] },
];

// Each action happens at a program time the page reports just before it.
async function act(page, actions, inputs) {
  for (const a of actions) {
    const at = await page.evaluate('Module._web_program_ms()');
    inputs.push(Object.assign({ at_ms: at }, a));
    if (a.key) await press_key(page, a.key);
    else if (a.touch) await tap(page, a.click[0], a.click[1]);
    else await click(page, a.click[0], a.click[1]);
    await sleep(150);
  }
}

// The last game is played with a finger in a tall window (its picture letterboxed above and
// below), the second in a browser without audio.
async function play(browser, origin, game) {
  const errors = [];
  const url = `${origin}/${game}.html?clock=1700000000`;
  const touch = game === games[games.length - 1] && games.length > 1;
  const silent = game === games[1] && games.length > 2;
  const page = await open_page(browser, url, errors, touch, silent);
  const record = { game, errors, moments: [], inputs: [], touch, silent };
  record.ready_ms = await wait_for(page.evaluate, 'window.zantorReady', 10000);
  await page.evaluate('window.speakerLog = []; Module.onSpeaker = (hz, ms) => window.speakerLog.push([ms, hz]); 1');
  await sleep(400);
  record.full_screen = await full_screen_switch(page);
  for (const step of steps(touch)) {
    await act(page, step.actions, record.inputs);
    const settled = await settle(page.evaluate);
    const screen = await page.evaluate(read_screen);
    fs.writeFileSync(path.join(work, `${game}-${step.name}.canvas`), Buffer.from(screen.canvas, 'base64'));
    fs.writeFileSync(path.join(work, `${game}-${step.name}.page`), Buffer.from(screen.page, 'base64'));
    record.moments.push({ name: step.name, at_ms: screen.ms, settled, pointer: screen.pointer });
    if (step.name === 'menu' && !record.cpu_share) {
      record.cpu_share = await measure_cpu(browser, page);
      record.main_thread_share = main_thread_share;
    }
  }
  const shot = await page.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(work, `${game}-browser.png`), Buffer.from(shot.data, 'base64'));
  // Exit from the menu; a game that left a notice up after Esc Esc takes the first key for it.
  for (let attempt = 0; attempt < 3 && !record.ended; ++attempt) {
    await act(page, [{ key: 'e' }], record.inputs);
    record.ended = await wait_for(page.evaluate, 'window.zantorEnded', 15000).catch(() => null);
  }
  if (!record.ended) throw new Error(`${game} did not end after E at the menu`);
  record.end_text = await page.evaluate("document.getElementById('ended-text').textContent");
  record.speaker = await page.evaluate('window.speakerLog');
  record.audio = await page.evaluate("typeof zantorPage === 'object' && zantorPage.audio ? zantorPage.audio.context.state : 'none'");
  await browser.send('Target.closeTarget', { targetId: page.targetId });
  return record;
}

// Alt+Enter switches to full screen and back, and reaches neither the game nor the browser.
async function full_screen_switch(page) {
  const alt = { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, modifiers: 1 };
  const states = [];
  for (let i = 0; i < 2; ++i) {
    await page.send('Input.dispatchKeyEvent', Object.assign({ type: 'rawKeyDown' }, alt));
    await page.send('Input.dispatchKeyEvent', Object.assign({ type: 'keyUp' }, alt));
    await sleep(300);
    states.push(await page.evaluate('!!document.fullscreenElement'));
  }
  return states;
}

// At the menu the program only waits for a key or a click: its share of a core over 4 s.
async function measure_cpu(browser, page) {
  const busy = async () => (await page.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const wall0 = Date.now();
  const cpu0 = renderer_cpu_seconds(browser.child.pid);
  const task0 = await busy();
  await sleep(4000);
  const seconds = (Date.now() - wall0) / 1000;
  const share = (renderer_cpu_seconds(browser.child.pid) - cpu0) / seconds;
  main_thread_share = (await busy() - task0) / seconds;
  return share;
}
let main_thread_share = 0;

// ---- the headless host's pictures of the same moments ----
const ega = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
  0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];

// A non-interlaced PNG as 0xRRGGBB words: palette (1 to 8 bits), grey, RGB or RGBA at 8 bits.
function read_png(file) {
  const data = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, depth = 0, type = 0, palette = null;
  const idat = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const kind = data.toString('ascii', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); depth = body[8]; type = body[9]; if (body[12]) throw new Error('interlaced ' + file); }
    if (kind === 'PLTE') palette = body;
    if (kind === 'IDAT') idat.push(body);
    at += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 6: 4 }[type];
  const bits = depth * channels;
  const stride = Math.ceil(width * bits / 8);
  const step = Math.max(1, bits >> 3);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const x = raw[y * (stride + 1) + 1 + i];
      const a = i >= step ? rows[y * stride + i - step] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const c = y > 0 && i >= step ? rows[(y - 1) * stride + i - step] : 0;
      let v = x;
      if (filter === 1) v = x + a;
      else if (filter === 2) v = x + b;
      else if (filter === 3) v = x + ((a + b) >> 1);
      else if (filter === 4) { const p = a + b - c; const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v = x + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c); }
      rows[y * stride + i] = v & 255;
    }
  }
  const out = new Uint32Array(width * height);
  for (let y = 0; y < height; ++y) for (let x = 0; x < width; ++x) {
    const row = y * stride;
    let rgb;
    if (type === 3) {
      const bit = x * depth;
      const index = (rows[row + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      rgb = (palette[3 * index] << 16) | (palette[3 * index + 1] << 8) | palette[3 * index + 2];
    } else if (type === 0) { const g = rows[row + x]; rgb = (g << 16) | (g << 8) | g; }
    else { const i = row + x * channels; rgb = (rows[i] << 16) | (rows[i + 1] << 8) | rows[i + 2]; }
    out[y * width + x] = rgb;
  }
  return { width, height, pixels: out };
}

// The browser's input as a headless script at the same program times, a shot at each moment.
function headless_script(record, shotDir) {
  const events = [];
  for (const i of record.inputs) events.push({ at: Math.round(i.at_ms), line: i.key ? `key ${i.key}` : `click ${i.click[0]} ${i.click[1]}`, hold: i.click ? 100 : 0 });
  for (const m of record.moments) events.push({ at: Math.round(m.at_ms), line: `shot ${path.join(shotDir, record.game + '-' + m.name + '.png')}`, hold: 0 });
  events.sort((a, b) => a.at - b.at);
  const lines = [];
  let now = 0;
  for (const e of events) {
    if (e.at > now) lines.push(`wait ${e.at - now}`);
    now = Math.max(now, e.at) + e.hold;
    lines.push(e.line);
  }
  lines.push('wait 30000');
  return lines.join('\n') + '\n';
}

// The same notes in the same order, and the tunes as long as on the headless host: the ticks
// that drive them keep time. A constant lag (the moment a key came) does not matter.
function compare_speaker(record, headlessLog) {
  const want = headlessLog.trim() ? headlessLog.trim().split('\n').map((l) => l.split(' ').map(Number)) : [];
  const got = record.speaker;
  const tick = 65536000 / 1193182;
  const notes = (changes) => changes.map((c) => c[1]).join(' ');
  console.log(`${record.game} speaker: ${got.length} changes in the page, ${want.length} on the headless host`);
  if (notes(got) !== notes(want)) return [`${record.game}: the speaker played ${notes(got).slice(0, 200)} in the page, ${notes(want).slice(0, 200)} headless`];
  if (got.length < 2) return [];
  // Each stretch of sound between two keys is timed on its own: the moment a key reached the
  // page is not the replay's to the millisecond, the ticks within a tune are.
  const faults = [];
  let first = 0;
  for (let i = 1; i <= want.length; ++i) {
    if (i < want.length && want[i][0] - want[i - 1][0] <= 1000) continue;
    const spanGot = got[i - 1][0] - got[first][0];
    const spanWant = want[i - 1][0] - want[first][0];
    console.log(`${record.game} speaker: changes ${first} to ${i - 1} took ${Math.round(spanGot)} ms in the page, ${Math.round(spanWant)} ms headless`);
    if (Math.abs(spanGot - spanWant) > 5 * tick)
      faults.push(`${record.game}: the tune of changes ${first} to ${i - 1} took ${Math.round(spanGot)} ms in the page, ${Math.round(spanWant)} ms headless`);
    first = i;
  }
  return faults;
}

function compare(record) {
  const problems = [];
  const dir = path.join(work, 'headless');
  fs.mkdirSync(dir, { recursive: true });
  const script = path.join(dir, record.game + '.txt');
  fs.writeFileSync(script, headless_script(record, dir));
  const log = path.join(dir, record.game + '-speaker.txt');
  const run = require('child_process').spawnSync(path.join(native, record.game), ['--headless', '--clock', '1700000000', '--script', script, '--speaker-log', log], { encoding: 'utf8', timeout: 120000 });
  if (run.status !== record.ended.status) problems.push(`headless ${record.game} ended with ${run.status}, the page with ${record.ended.status}: ${run.stderr}`);
  problems.push(...compare_speaker(record, fs.existsSync(log) ? fs.readFileSync(log, 'utf8') : ''));
  for (const m of record.moments) {
    if (!m.settled) { console.log(`${record.game} ${m.name}: still moving after ${stepLimitMs} ms, not compared`); continue; }
    const png = read_png(path.join(dir, `${record.game}-${m.name}.png`));
    const page = fs.readFileSync(path.join(work, `${record.game}-${m.name}.page`));
    const canvas = fs.readFileSync(path.join(work, `${record.game}-${m.name}.canvas`));
    let pageDiff = 0, outside = 0, inside = 0;
    const px = m.pointer >= 0 ? m.pointer % 640 : -100, py = m.pointer >= 0 ? Math.floor(m.pointer / 640) : -100;
    for (let i = 0; i < 640 * 350; ++i) {
      const want = png.pixels[i];
      if (ega[page[i] & 15] !== want) ++pageDiff;
      const got = (canvas[4 * i] << 16) | (canvas[4 * i + 1] << 8) | canvas[4 * i + 2];
      if (got === want && canvas[4 * i + 3] === 255) continue;
      const x = i % 640, y = Math.floor(i / 640);
      // The arrow: 11 x 16 from the driver's position, black and white only.
      const arrow = x >= px && x < px + 11 && y >= py && y < py + 16 && (got === 0 || got === 0xFFFFFF);
      if (arrow) ++inside; else ++outside;
    }
    // The click or tap went through the letterbox to the page pixel aimed at.
    if (m.name === 'menu-after-page' && m.pointer >= 0 && m.pointer !== 300 * 640 + 500)
      problems.push(`${record.game}: the ${record.touch ? 'tap' : 'click'} at 500,300 put the pointer at ${m.pointer % 640},${Math.floor(m.pointer / 640)}`);
    const line = `${record.game} ${m.name} at ${Math.round(m.at_ms)} ms: page ${pageDiff} pixels differ, canvas ${outside} outside the arrow (${inside} arrow pixels)`;
    console.log(line);
    if (png.width !== 640 || png.height !== 350 || pageDiff || outside || (m.pointer >= 0 && !inside)) problems.push(line);
  }
  return problems;
}

(async () => {
  // However the browser hangs, the test ends on its own.
  const watchdog = setTimeout(() => { console.error('web_browser.js: no end after 240 s'); process.exit(1); }, 240000);
  watchdog.unref();
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const browser = launch(profile);
  const results = [];
  let failed = false;
  try {
    await browser.send('Target.setDiscoverTargets', { discover: false });
    for (const game of games) results.push(await play(browser, origin, game));
  } catch (e) {
    console.error('web_browser.js: ' + (e.stack || e));
    failed = true;
  } finally {
    await browser.send('Browser.close').catch(() => {});
    await sleep(200);
    browser.child.kill();
    server.close();
  }
  fs.writeFileSync(path.join(work, 'browser.json'), JSON.stringify(results, null, 1));
  for (const r of results) {
    const problems = compare(r);
    if (r.errors.length) problems.push(`${r.game}: the console showed ${r.errors.length} errors: ${r.errors.join(' | ')}`);
    if (r.end_text !== `${r.game} has ended.`) problems.push(`${r.game}: the page said '${r.end_text}' at the end`);
    if (r.full_screen.join() !== 'true,false') problems.push(`${r.game}: Alt+Enter twice gave full screen ${r.full_screen.join(', ')}`);
    // The first key starts Web Audio, as browsers allow only then.
    console.log(`${r.game}: audio ${r.audio}`);
    if ((r.audio === 'none') !== r.silent) problems.push(`${r.game}: audio ${r.audio} in a browser ${r.silent ? 'without' : 'with'} audio`);
    console.log(`${r.game}: ready to play ${Math.round(r.ready_ms)} ms after navigation; renderer at the menu ${(100 * r.cpu_share).toFixed(1)} % of a core (its main thread ${(100 * r.main_thread_share).toFixed(1)} %)`);
    // Far over the 5 % aimed at: the waiting loop spins.
    if (r.ready_ms > 2000) problems.push(`${r.game}: ready after ${Math.round(r.ready_ms)} ms`);
    if (r.cpu_share > 0.25) problems.push(`${r.game}: the renderer took ${(100 * r.cpu_share).toFixed(1)} % of a core at the menu`);
    problems.forEach((p) => console.error('FAIL ' + p));
    if (problems.length) failed = true;
  }
  if (results.length !== games.length) failed = true;
  process.exit(failed ? 1 : 0);
})();
