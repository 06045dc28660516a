// A zantor2 game left mid-round in headless Chromium (DevTools) or Firefox (WebDriver BiDi), the
// same steps in each, comes back as it was: reloaded, its tab closed and another opened, and
// offline from the service worker's copy, the kept game is the moment it was left, Play asks
// whether to go on with it (the question the headless host draws for the same kept game, naming
// the same cash), and Y shows the board that was shown when it was left, pixel for pixel. A page
// hidden keeps its game at once; a second tab of the game and ?no-continue offer none and leave
// the kept one as it is; another build's is set aside; a board left while it moves comes back.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { launch_chromium } = require('./devtools');
const { launch_firefox } = require('./bidi');
const { serve } = require('./site_server');

// Usage: node web_continue.js SITE WORK chromium|firefox BROWSER NATIVE_BUILD
const [site, work, kind, browserPath, native] = process.argv.slice(2);
const label = kind === 'firefox' ? 'Firefox' : 'Chromium';
const game = 'zantor2';
const key = game + '.kept';
const clock = 1700000000;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const problems = [];
const fail = (text) => { problems.push(text); console.error(`${label}: FAIL ${text}`); };
const say = (text) => console.log(`${label}: ${text}`);

// Each input the page takes, with the program's clock: the program has taken it once it has
// handed the page control since.
const inputLog = `window.zantorInputs = [];
['keydown', 'mousedown', 'mouseup'].forEach((type) => window.addEventListener(type, () => {
  if (window.Module && Module._web_program_ms) zantorInputs.push(Module._web_program_ms());
}, false));`;

async function wait_for(evaluate, expression, limitMs, what) {
  const start = Date.now();
  for (;;) {
    const value = await evaluate(expression).catch(() => undefined);
    if (value) return value;
    if (Date.now() - start > limitMs) throw new Error('timed out waiting for ' + what);
    await sleep(30);
  }
}

// A tab of the browser, blank; a leaving page's question (it has a game under way) is answered
// "leave", and the page's warnings are kept apart from its errors. Offline, where the browser
// can emulate it (DevTools), the tab has no network either; the server is shut in any case.
async function open_tab(browser, errors, offline = false) {
  const options = { scripts: [inputLog], leave: true, warnings: true, offline };
  if (offline && browser.network) options.network = { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
  const tab = await browser.open_page(null, errors, options);
  tab.until = (expression, limitMs, what) => wait_for(tab.evaluate, expression, limitMs, what);
  return tab;
}

// The page left by `how` (a reload, its tab closed) while its last write is 300 ms of program
// time behind (the program writes a running game once a second), and the moment its program
// last had control: the kept game the next page finds must be that moment's or a later one, not
// the write of a while before. A call's moment is taken as it begins, its hand-over within it: a
// little earlier than the page's clock. An idle program has nothing new to write.
const callSlackMs = 100;
const behind = `(() => { const m = /^# shown (\\d+) /m.exec(localStorage.getItem('${key}') || '');
  return m && Module._web_parked_ms() - Number(m[1]) >= 300 && [Module._web_parked_ms(), Number(m[1])]; })()`;
async function leave(tab, how) {
  const [at, written] = await tab.until(behind, 5000, 'the program to run past its last write')
    .catch(async () => [await tab.evaluate('Module._web_parked_ms()'), 'idle']);
  await how();
  return { at, written };
}
async function kept_as_left(tab, { at, written }, when) {
  const shown = header((await tab.evaluate(storage))[key], 'shown') || '';
  const ms = Number(shown.split(' ')[0]);
  if (!(ms >= at - callSlackMs)) fail(`${when}: the kept game shows ${shown || 'nothing'}, not the moment the page was left (${Math.round(at)} ms) or later`);
  say(`  ${when}: left at ${Math.round(at)} ms, written before at ${written}, kept at ${ms} ms`);
}

// Until the program plays in a page loaded after `mark` was set in the one before.
async function loaded(tab, url) {
  await tab.until(`!window.zantorOldPage && window.zantorReady && location.href === ${JSON.stringify(url)}`, 30000, 'the game to play at ' + url);
}

async function taken(tab) {
  await tab.until('zantorInputs.length && Module._web_parked_ms() > zantorInputs[zantorInputs.length - 1] && !Module._web_input_pending()', 10000, 'the program to take the input');
}

async function press_key(tab, name) {
  await tab.press_key(name === 'Space' ? { key: ' ', code: 'Space', text: ' ', vk: 32 } : { key: name, code: 'Key' + name.toUpperCase(), text: name, vk: name.toUpperCase().charCodeAt(0) });
  await taken(tab);
}

// A press of page pixel (x, y) held for a while of program time, as a player's is.
async function click(tab, x, y) {
  const p = await tab.evaluate(`(() => { const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left + (${x} + 0.5) * r.width / 640, y: r.top + (${y} + 0.5) * r.height / 350 }; })()`);
  await tab.mouse('move', p.x, p.y);
  await tab.mouse('down', p.x, p.y);
  await taken(tab);
  await wait_program(tab, 120);
  await tab.mouse('up', p.x, p.y);
  await taken(tab);
}

async function wait_program(tab, ms) {
  const from = await tab.evaluate('Module._web_program_ms()');
  await tab.until(`Module._web_program_ms() >= ${from + ms}`, ms * 20 + 10000, `${ms} ms of program time`);
}

// The visual page's colour numbers (no pointer) in base 64, and their FNV-1a as the headless
// host's checkpoints sum them.
const read_page = `(() => {
  const at = Module._web_visual_page();
  const page = HEAPU8.slice(at, at + 640 * 350);
  let h = 2166136261;
  for (let i = 0; i < page.length; ++i) h = Math.imul(h ^ page[i], 16777619) >>> 0;
  let s = '';
  for (let i = 0; i < page.length; i += 8192) s += String.fromCharCode.apply(null, page.subarray(i, i + 8192));
  return { sum: ('0000000' + h.toString(16)).slice(-8), b64: btoa(s), ms: Module._web_parked_ms() };
})()`;

// Until the visual page has stayed the same for quietMs of the wall.
async function settle(tab, quietMs = 600) {
  const start = Date.now();
  let last = null;
  let since = Date.now();
  for (;;) {
    const page = await tab.evaluate(read_page);
    if (page.sum !== last) { last = page.sum; since = Date.now(); }
    if (Date.now() - since >= quietMs) return page;
    if (Date.now() - start > 15000) throw new Error('the picture never rests');
    await sleep(40);
  }
}

// How many pixels differ, and the box around them; those `moving` marks are left out.
function differences(a, b, moving) {
  const x = Buffer.from(a, 'base64'), y = Buffer.from(b, 'base64');
  let n = 0, x0 = 640, y0 = 350, x1 = -1, y1 = -1;
  for (let i = 0; i < x.length; ++i) {
    if (x[i] === y[i] || (moving && moving[i])) continue;
    ++n;
    const px = i % 640, py = Math.floor(i / 640);
    x0 = Math.min(x0, px); y0 = Math.min(y0, py); x1 = Math.max(x1, px); y1 = Math.max(y1, py);
  }
  return n ? `${n} pixels in (${x0},${y0})-(${x1},${y1})` : '';
}

const storage = `(() => { const all = {}; for (let i = 0; i < localStorage.length; ++i) all[localStorage.key(i)] = localStorage.getItem(localStorage.key(i)); return all; })()`;
const header = (text, name) => ((text || '').match(new RegExp('^# ' + name + ' (.*)$', 'm')) || [])[1];

// A kept text as another build would have written it, its sum made again.
function under_build(kept, build) {
  const text = kept.slice(0, kept.lastIndexOf('# sum ')).replace(/^# build .*$/m, '# build ' + build);
  let sum = 2166136261;
  for (const c of Buffer.from(text, 'latin1')) sum = Math.imul(sum ^ c, 16777619) >>> 0;
  return text + '# sum ' + sum.toString(16).padStart(8, '0') + '\n';
}

// What the headless host shows at Play for the same kept game: the page's kept text under the
// native program's build (the question), or under another (the notice that it cannot be
// continued), sealed again; its checkpoint's sum.
function headless_play(kept, build) {
  if (!kept) throw new Error(`nothing is kept in the page's storage under ${key}`);
  const dir = fs.mkdtempSync(path.join(work, 'headless-'));
  const program = path.join(native, game);
  const bytes = fs.readFileSync(program);
  let h = 14695981039346656037n;
  for (const c of bytes) h = BigInt.asUintN(64, (h ^ BigInt(c)) * 1099511628211n);
  fs.writeFileSync(path.join(dir, key), under_build(kept, build || h.toString(16).padStart(16, '0')));
  fs.writeFileSync(path.join(dir, 'script.txt'), `wait 500\nkey Space\nwait 1000\nkey p\nwait 1000\nshot ${path.join(dir, 'question.png')}\n`);
  const run = spawnSync(program, ['--headless', '--clock', String(clock), '--state-dir', dir, '--script', path.join(dir, 'script.txt'),
    '--checkpoints', path.join(dir, 'checkpoints.txt')], { encoding: 'utf8', timeout: 60000 });
  const line = fs.existsSync(path.join(dir, 'checkpoints.txt')) ? fs.readFileSync(path.join(dir, 'checkpoints.txt'), 'utf8').trim() : '';
  if (run.status !== 3 || !line) throw new Error(`the headless Play: status ${run.status}, ${run.stderr}`);
  return line.split(' ')[2];
}

// The game from the menu to the board, three cards bought, PAUSE on: a quiet board to leave.
async function leave_mid_round(tab) {
  await press_key(tab, 'Space');
  await settle(tab);
  await press_key(tab, 'p');
  await wait_program(tab, 1000);
  await click(tab, 335, 65);  // DEAL
  await wait_program(tab, 2000);
  for (const [x, y] of [[34, 42], [83, 98], [132, 154]]) await click(tab, x, y);
  await wait_program(tab, 500);
  await click(tab, 570, 125);  // PAUSE
  return settle(tab);
}

// Play on a page just loaded: the question, then Y; what each showed.
async function go_on(tab) {
  await press_key(tab, 'Space');
  await settle(tab);
  await press_key(tab, 'p');
  const question = await settle(tab);
  await press_key(tab, 'y');
  return { question, board: await settle(tab) };
}

async function check_back(tab, left, want, when) {
  const got = await go_on(tab);
  if (got.question.sum !== want.question) fail(`${when}: Play showed ${got.question.sum}, not the question of the kept game (${want.question})`);
  const off = differences(left.b64, got.board.b64);
  if (off) fail(`${when}: Y showed another board than the one left: ${off}`);
  const kept = await tab.evaluate(storage);
  const aside = Object.keys(kept).filter((k) => k !== key);
  if (aside.length) fail(`${when}: the kept game was set aside (${aside.join(', ')})`);
  say(`  ${when}: the question ${got.question.sum}, then the board ${off ? 'differed' : 'as left'} at ${Math.round(got.board.ms)} ms`);
}

// The pixels an animation changes over a second and more of the wall, and the page at the end.
async function moving_parts(tab) {
  const moving = new Uint8Array(640 * 350);
  let first = await tab.evaluate(read_page), last = first;
  for (let i = 0; i < 30; ++i) {
    await sleep(50);
    last = await tab.evaluate(read_page);
    const a = Buffer.from(first.b64, 'base64'), b = Buffer.from(last.b64, 'base64');
    for (let j = 0; j < a.length; ++j) if (a[j] !== b[j]) moving[j] = 1;
  }
  return { moving, count: moving.reduce((n, m) => n + m, 0), last };
}

// Left while the board's animations run: whatever moment the page was left at, the game comes
// back, the same everywhere but where they move.
async function left_moving(tab, url) {
  await click(tab, 335, 65);
  await wait_program(tab, 2000);
  await click(tab, 83, 98);
  const before = await moving_parts(tab);
  await tab.evaluate('window.zantorOldPage = true');
  await tab.reload();
  await loaded(tab, url);
  await press_key(tab, 'Space');
  await settle(tab);
  await press_key(tab, 'p');
  await settle(tab);
  await press_key(tab, 'y');
  await wait_program(tab, 1000);
  const after = await moving_parts(tab);
  const off = differences(before.last.b64, after.last.b64, before.moving.map((m, i) => m | after.moving[i]));
  const aside = Object.keys(await tab.evaluate(storage)).filter((k) => k.startsWith(key + '.set-aside-'));
  if (before.count === 0) fail('left moving: nothing on the board moved');
  if (aside.length > 1) fail(`left moving: the kept game was set aside (${aside.join(', ')})`);
  if (off) fail(`left moving: the board came back otherwise: ${off}`);
  say(`  left moving: ${before.count} pixels moving; back ${off ? 'otherwise' : 'the same elsewhere'}`);
}

// With the origin's storage full the game plays on, and the page says once that it keeps none.
async function storage_full(browser, errors, url) {
  const tab = await open_tab(browser, errors);
  // The closed tab's claim on the kept game goes with it, in a while.
  await tab.navigate(new URL('index.html', url).href);
  await tab.until(`document.readyState === 'complete' && navigator.locks.query().then((q) => !q.held.some((l) => l.name === 'zantor ${key}'))`, 10000, 'the closed tab to let go');
  await tab.navigate(url);
  await loaded(tab, url);
  // Filled to the last character: blocks halving down to one.
  const filled = await tab.evaluate(`(() => {
    localStorage.clear();
    let n = 0, refused = false;
    for (let size = 256 * 1024; size >= 1; size = Math.floor(size / 2)) {
      const block = 'x'.repeat(size);
      for (;;) {
        try { localStorage.setItem('filler ' + n, block); ++n; } catch (e) { refused = true; break; }
      }
    }
    return refused && n;
  })()`);
  await press_key(tab, 'Space');
  await settle(tab);
  await press_key(tab, 'p');
  await wait_program(tab, 1000);
  const board = await tab.evaluate(read_page);
  await click(tab, 335, 65);
  await wait_program(tab, 2500);
  const dealt = await tab.evaluate(read_page);
  const said = tab.warnings.filter((w) => /cannot keep the game/.test(w));
  if (!filled) fail('storage full: the storage never filled');
  if (said.length !== 1) fail(`storage full: said ${said.length} times that the game is not kept: ${tab.warnings.join(' | ')}`);
  if (board.sum === dealt.sum) fail('storage full: the game did not play on');
  say(`  storage full after ${filled} entries: the game played on; said "${(said[0] || '').slice(0, 100)}"`);
  await tab.evaluate('localStorage.clear(), 1');
  await tab.close();
}

(async () => {
  let browser = null;
  const watchdog = setTimeout(() => {
    console.error(`${label}: web_continue.js: no end after 300 s`);
    // Firefox, unlike Chromium on its pipe, outlives the connection.
    if (browser) browser.child.kill();
    process.exit(1);
  }, 300000);
  watchdog.unref();
  const server = await serve(site);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const url = `${origin}/${game}.html?clock=${clock}`;
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const errors = [];
  try {
    browser = kind === 'firefox' ? await launch_firefox(browserPath, profile, 1100, 900) : launch_chromium(browserPath, profile, 1100, 900);
    let tab = await open_tab(browser, errors);
    await tab.navigate(url);
    await loaded(tab, url);
    await tab.until("navigator.serviceWorker.ready.then(() => caches.keys()).then((n) => n.length && caches.open(n[0])).then((c) => c.keys()).then((k) => k.length >= 16)",
      30000, 'the service worker to keep the site');
    const left = await leave_mid_round(tab);
    const kept = (await tab.evaluate(storage))[key];
    const holds = header(kept, 'holds');
    if (!/^CASH \$\d+$/.test(holds || '')) fail(`the kept game holds "${holds}", not the cash`);
    const otherBuild = '0123456789abcdef0123456789abcdef';
    const want = { question: headless_play(kept), notice: headless_play(kept, otherBuild) };
    say(`left at ${Math.round(left.ms)} ms holding ${holds}; headless, the question ${want.question}, the notice ${want.notice}`);

    // Hidden, the game is written at once, as it stood at the program's last call.
    // Before the page's own listener, at the very moment: no write of the running program between.
    await tab.evaluate(`window.addEventListener('visibilitychange', () => localStorage.setItem('${key}', 'a stale one'), { capture: true, once: true }), 1`);
    await browser.hide();
    await tab.until("document.visibilityState === 'hidden'", 10000, 'the page to be hidden');
    const hidden = (await tab.evaluate(storage))[key];
    if (header(hidden, 'holds') !== holds) fail(`hidden, the page kept "${(hidden || '').slice(0, 80)}"`);
    await browser.show(tab);
    await tab.until("document.visibilityState === 'visible'", 10000, 'the page to be shown');

    let at = await leave(tab, async () => {
      await tab.evaluate('window.zantorOldPage = true');
      await tab.reload();
    });
    await loaded(tab, url);
    await kept_as_left(tab, at, 'reloaded');
    await check_back(tab, left, want, 'reloaded');

    at = await leave(tab, () => tab.close());
    tab = await open_tab(browser, errors);
    await tab.navigate(url);
    await loaded(tab, url);
    await kept_as_left(tab, at, 'in a new tab');
    await check_back(tab, left, want, 'in a new tab');

    // A second tab of the game while the first plays keeps nothing and offers nothing.
    const second = await open_tab(browser, errors);
    await second.navigate(url);
    await loaded(second, url);
    await press_key(second, 'Space');
    await settle(second);
    await press_key(second, 'p');
    const beside = await settle(second);
    await click(second, 335, 65);
    await wait_program(second, 1500);
    const held = header((await second.evaluate(storage))[key], 'holds');
    if (beside.sum === want.question) fail('a second tab was offered the game the first plays');
    if (held !== holds) fail(`a second tab wrote its own game: the kept one holds "${held}"`);
    say(`  a second tab: Play showed ${beside.sum}; the kept game holds ${held}`);
    await second.close();

    // Without continuing: Play plays afresh, and the kept game stays as it is for the next visit.
    await tab.close();
    tab = await open_tab(browser, errors);
    await tab.navigate(url + '&no-continue');
    await loaded(tab, url + '&no-continue');
    const before = (await tab.evaluate(storage))[key];
    await press_key(tab, 'Space');
    await settle(tab);
    await press_key(tab, 'p');
    const fresh = await settle(tab);
    if (fresh.sum === want.question) fail('?no-continue: Play offered the kept game');
    await click(tab, 335, 65);
    await wait_program(tab, 1500);
    const after = (await tab.evaluate(storage))[key];
    if (after !== before) fail(`?no-continue: the kept game was changed: ${(after || 'gone').slice(0, 80)}`);
    say(`  ?no-continue: Play showed ${fresh.sum}; the kept game ${after === before ? 'as it was' : 'changed'}`);

    // Offline as a player is: the site's server out of reach (and, where the browser emulates
    // it, no network at all); the service worker's copy plays. Then the server is back.
    await tab.close();
    await server.shut();
    tab = await open_tab(browser, errors, true);
    await tab.navigate(url);
    await loaded(tab, url);
    await check_back(tab, left, want, 'offline in a new tab');
    await server.again();

    // A game kept by another build is not played: it is set aside under a key of its own, the
    // player is told, and Play starts afresh.
    await tab.evaluate('window.zantorOldPage = true');
    await tab.reload();
    await loaded(tab, url);
    const other = under_build((await tab.evaluate(storage))[key], otherBuild);
    await tab.evaluate(`localStorage.setItem('${key}', ${JSON.stringify(other)}), 1`);
    await press_key(tab, 'Space');
    await settle(tab);
    await press_key(tab, 'p');
    const told = await settle(tab);
    const aside = await tab.until(`(() => { const k = Object.keys(${storage}).filter((k) => k.startsWith('${key}.set-aside-')); return k.length && k; })()`,
      10000, 'the kept game to be set aside').catch(() => []);
    const stored = await tab.evaluate(storage);
    if (aside.length !== 1 || stored[aside[0]] !== other) fail(`another build's game: set aside as ${JSON.stringify(aside)}`);
    if (told.sum !== want.notice) fail(`another build's game: Play showed ${told.sum}, not the notice (${want.notice})`);
    say(`  another build's game: set aside as ${aside[0]}, Play showed ${told.sum}`);
    await wait_program(tab, 3000);  // the notice goes, and the game starts afresh
    await left_moving(tab, url);
    await tab.close();
    await storage_full(browser, errors, url);
  } catch (e) {
    fail(e.stack || String(e));
  } finally {
    server.shut();
    if (browser) await browser.close();
  }
  errors.forEach((e) => fail(e));
  process.exit(problems.length ? 1 : 0);
})();
