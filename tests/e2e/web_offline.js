// The site's offline copy across a new build, in headless Chromium over the DevTools protocol:
// behind servers that let files be kept (max-age, only Last-Modified) and one that does not, a
// returning player gets the new build whole on the next load or the one after, never a page of
// one build with a file of another; two copies of the site on one host keep their own copies and
// both play offline. Where the site has no worker, a new build's page never gets the old program
// the browser's cache still has. Also every page's Content-Security-Policy and the address
// options' words.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { execFileSync } = require('child_process');
const { launch } = require('./devtools');

// Usage: node web_offline.js SITE WORK CHROMIUM SOURCE
const [site, work, chromium, source] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const problems = [];
const fail = (text) => { problems.push(text); console.error('FAIL ' + text); };

// ---- two builds: A as built, B a later one whose page, script and .wasm all differ ----
const workerFiles = JSON.parse(/const files = (\[[\s\S]*?\]);/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1]).map((f) => f.url);
// A custom section: the engine skips it, so the .wasm is another file that runs the same.
function marked_wasm(bytes, mark) {
  const name = Buffer.from('zantor-build'), payload = Buffer.from(mark);
  const body = Buffer.concat([Buffer.from([name.length]), name, payload]);
  return Buffer.concat([bytes, Buffer.from([0, body.length]), body]);
}
function make_build(mark, ageDays) {
  const dir = path.join(work, 'build-' + mark);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  for (const f of fs.readdirSync(site)) if (!/\.(gz|br)$/.test(f)) fs.copyFileSync(path.join(site, f), path.join(dir, f));
  for (const game of ['zantor1', 'zantor2', 'zantor3']) {
    fs.appendFileSync(path.join(dir, game + '.js'), `\nwindow.zantorBuild = '${mark}';\n`);
    fs.writeFileSync(path.join(dir, game + '.wasm'), marked_wasm(fs.readFileSync(path.join(dir, game + '.wasm')), mark));
    const page = path.join(dir, game + '.html');
    fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<head>', `<head>\n<meta name="zantor-build" content="${mark}">`));
  }
  execFileSync('python3', [path.join(source, 'tools/web_seal.py'), dir, path.join(source, 'hosts/web/sw.js'), ...workerFiles]);
  const then = new Date(Date.now() - ageDays * 86400000);
  for (const f of fs.readdirSync(dir)) fs.utimesSync(path.join(dir, f), then, then);
  const hashes = {};
  for (const f of workerFiles) hashes[f] = crypto.createHash('sha256').update(fs.readFileSync(path.join(dir, f === './' ? 'index.html' : f))).digest('base64');
  return { dir, mark, hashes };
}

// ---- a server of the site at /a/ and /b/, each mount switched to another build at will ----
// 'no-worker': the page revalidated each time, the rest kept for ten minutes, and no service
// worker (as for a browser or an address that has none).
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
function serve(mode, mounts) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    const mount = Object.keys(mounts).find((m) => url.pathname.startsWith(m));
    const name = mount && (url.pathname.slice(mount.length) || 'index.html');
    const file = mount && path.join(mounts[mount].dir, path.normalize(decodeURIComponent(name)));
    const none = mode === 'no-worker' && name === 'sw.js';
    if (none || !file || !file.startsWith(mounts[mount].dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      return res.end();
    }
    const modified = fs.statSync(file).mtime;
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
    if (mode === 'no-cache') headers['Cache-Control'] = 'no-cache';
    if (mode === 'max-age') headers['Cache-Control'] = 'max-age=600';
    if (mode === 'no-worker') headers['Cache-Control'] = path.extname(file) === '.html' ? 'no-cache' : 'max-age=600';
    if (mode !== 'no-cache') headers['Last-Modified'] = modified.toUTCString();
    const since = Date.parse(req.headers['if-modified-since'] || '');
    if (mode !== 'no-cache' && since && Math.floor(modified.getTime() / 1000) <= since / 1000) {
      res.writeHead(304, headers);
      return res.end();
    }
    res.writeHead(200, headers);
    fs.createReadStream(file).pipe(res);
  });
  const sockets = new Set();
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  server.shut = () => { server.close(); sockets.forEach((s) => s.destroy()); };
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- Chromium's DevTools protocol over --remote-debugging-pipe ----

// The policy's complaints, and the build the .wasm the page runs came from (its mark).
const watch = `window.zantorViolations = [];
document.addEventListener('securitypolicyviolation', (e) => zantorViolations.push(e.violatedDirective + ' ' + e.blockedURI));
for (const name of ['instantiate', 'instantiateStreaming']) {
  const made = WebAssembly[name];
  WebAssembly[name] = function(...a) {
    return made.apply(this, a).then((r) => {
      const mark = r.module ? WebAssembly.Module.customSections(r.module, 'zantor-build') : [];
      window.zantorProgramBuild = mark.length ? new TextDecoder().decode(mark[0]) : '';
      return r;
    });
  };
}`;

async function open_tab(browser, errors) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const send = (method, params) => browser.send(method, params, sessionId);
  browser.listeners.push((m) => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Runtime.exceptionThrown') errors.push('exception: ' + JSON.stringify(m.params.exceptionDetails.exception || m.params.exceptionDetails.text));
    if (m.method === 'Runtime.consoleAPICalled' && m.params.type === 'error') errors.push('console: ' + JSON.stringify(m.params.args.map((a) => a.value)));
  });
  await send('Runtime.enable');
  await send('Page.enable');
  await send('Page.addScriptToEvaluateOnNewDocument', { source: watch });
  const tab = { send };
  tab.evaluate = async (expression) => {
    const r = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error('evaluate failed: ' + expression.slice(0, 120));
    return r.result.value;
  };
  tab.until = async (expression, limitMs, what) => {
    const start = Date.now();
    for (;;) {
      const value = await tab.evaluate(expression).catch(() => undefined);
      if (value) return value;
      if (Date.now() - start > limitMs) throw new Error('timed out waiting for ' + what);
      await sleep(50);
    }
  };
  tab.go = async (url) => {
    await send('Page.navigate', { url });
    await sleep(100);
    await tab.until(`document.readyState === 'complete' && location.href === ${JSON.stringify(url)}`, 20000, 'the page ' + url);
  };
  return tab;
}

// The build a game page came from, its page's, its script's and its program's, once it plays.
async function play(tab, url) {
  await tab.go(url);
  await tab.until('window.zantorReady', 30000, 'the game to play at ' + url);
  return tab.evaluate(`({ page: (document.querySelector('meta[name=zantor-build]') || {}).content, script: window.zantorBuild,
    program: window.zantorProgramBuild, violations: zantorViolations.slice() })`);
}
const mixed = (got) => got.page !== got.script || got.page !== got.program;

// The kept copy of the mount's worker: its caches, and whether the one is the build's every file.
const kept = (mount, hashes) => `(async () => {
  const prefix = 'zantor ' + location.origin + '${mount} ';
  const names = (await caches.keys()).filter((n) => n.startsWith(prefix));
  if (names.length !== 1) return { names };
  const cache = await caches.open(names[0]);
  const wrong = [];
  for (const [file, hash] of Object.entries(${JSON.stringify(hashes)})) {
    const r = await cache.match(new URL(file, location.origin + '${mount}').href);
    const bytes = r ? await r.arrayBuffer() : null;
    const got = bytes && btoa(String.fromCharCode(...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))));
    if (got !== hash) wrong.push(file);
  }
  return { names, wrong };
})()`;

async function check_kept(tab, mount, build, when) {
  const k = await tab.until(`${kept(mount, build.hashes)}.then((k) => k.names.length === 1 && k.wrong.length === 0 ? k : null)`, 30000,
    `${mount} to keep build ${build.mark} whole ${when}`).catch(async () => tab.evaluate(kept(mount, build.hashes)));
  if (k.names.length !== 1 || k.wrong.length) fail(`${when}: ${mount} keeps ${JSON.stringify(k)} instead of build ${build.mark} whole`);
}

async function across_a_new_build(mode, A, B) {
  const mounts = { '/a/': A, '/b/': A };
  const server = await serve(mode, mounts);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = launch(chromium, fs.mkdtempSync(path.join(work, 'profile-')));
  const errors = [];
  try {
    const tab = await open_tab(browser, errors);
    for (const mount of ['/a/', '/b/']) {
      await tab.go(`${origin}${mount}index.html`);
      await tab.until('navigator.serviceWorker.controller !== null || navigator.serviceWorker.ready.then(() => true)', 20000, 'the worker');
      const first = await play(tab, `${origin}${mount}zantor3.html?clock=1700000000`);
      if (first.page !== 'A' || mixed(first)) fail(`${mode}: the first visit of ${mount} got ${JSON.stringify(first)}`);
      await check_kept(tab, mount, A, `${mode}, first visit`);
    }
    mounts['/a/'] = B;  // the new build, deployed at /a/ only
    let got = null;
    for (let load = 1; load <= 2; ++load) {
      got = await play(tab, `${origin}/a/zantor3.html?clock=1700000000`);
      if (mixed(got)) fail(`${mode}: load ${load} mixed builds: page ${got.page}, script ${got.script}, program ${got.program}`);
      if (got.violations.length) fail(`${mode}: the page broke its policy: ${got.violations.join(', ')}`);
      console.log(`  ${mode}: load ${load} after the new build: build ${got.page}`);
      if (got.page === 'B') break;
      // The player plays a while: long enough for the worker to have taken the new build or not.
      await tab.until('window.zantorUpdateAsked && navigator.serviceWorker.getRegistration().then((r) => r && !r.installing && !r.waiting)', 30000,
        'the worker to settle');
    }
    if (!got || got.page !== 'B') fail(`${mode}: the new build did not come in two loads`);
    await check_kept(tab, '/a/', B, `${mode}, after the new build`);
    await tab.go(`${origin}/b/index.html`);
    await check_kept(tab, '/b/', A, `${mode}, the other copy after /a/ took its new build`);
    server.shut();
    for (const [mount, mark] of [['/a/', 'B'], ['/b/', 'A']]) {
      const off = await play(tab, `${origin}${mount}zantor3.html?clock=1700000000`).catch((e) => ({ error: String(e) }));
      if (off.page !== mark || mixed(off)) fail(`${mode}: offline, ${mount} gave ${JSON.stringify(off)}, not build ${mark}`);
      else console.log(`  ${mode}: offline, ${mount} plays build ${mark}`);
    }
  } catch (e) {
    fail(`${mode}: ${e.stack || e}`);
  } finally {
    server.shut();
    await browser.send('Browser.close').catch(() => {});
    await sleep(200);
    browser.child.kill();
  }
  errors.forEach((e) => fail(`${mode}: ${e}`));
}

// Without a worker, behind a server that lets the program be kept and has the page asked for
// each time: after a new build the next visit gets the new page, and with it its own program,
// not the one the browser's cache has from the visit before.
async function without_a_worker(A, B) {
  const mounts = { '/a/': A };
  const server = await serve('no-worker', mounts);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = launch(chromium, fs.mkdtempSync(path.join(work, 'profile-')));
  const errors = [];
  try {
    const tab = await open_tab(browser, errors);
    const first = await play(tab, `${origin}/a/zantor3.html?clock=1700000000`);
    const workers = await tab.evaluate('navigator.serviceWorker.getRegistrations().then((r) => r.length)');
    if (first.page !== 'A' || mixed(first) || workers) fail(`no worker: the first visit got ${JSON.stringify(first)} with ${workers} workers`);
    mounts['/a/'] = B;
    await tab.go(`${origin}/a/index.html`);
    const next = await play(tab, `${origin}/a/zantor3.html?clock=1700000001`);
    if (next.page !== 'B' || mixed(next)) fail(`no worker: the visit after the new build got page ${next.page}, script ${next.script}, program ${next.program}`);
    else console.log(`  no worker: the visit after the new build plays build ${next.page} whole`);
  } catch (e) {
    fail(`no worker: ${e.stack || e}`);
  } finally {
    server.shut();
    await browser.send('Browser.close').catch(() => {});
    await sleep(200);
    browser.child.kill();
  }
  errors.forEach((e) => fail(`no worker: ${e}`));
}

// The address options, checked whole: each wrong one told in words, a long value wrapped.
async function address_options(A) {
  const server = await serve('no-cache', { '/a/': A });
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = launch(chromium, fs.mkdtempSync(path.join(work, 'profile-')));
  const long = 'x'.repeat(5000);
  const cases = [
    ['nomouse', /"nomouse" in the address is no option \(did you mean \?no-mouse\?\)/],
    ['no-mouse=0', /no-mouse takes no value/],
    ['clock=1700000000&clock=1800000000', /"clock" is given twice/],
    ['clok=5', /did you mean \?clock/],
    ['zoom', /"zoom" in the address is no option/],
    ['far-memory', /"far-memory=" in the address is not a memory size/],
    [`clock=${long}`, /is not a time/],
  ];
  try {
    const tab = await open_tab(browser, []);
    for (const [query, told] of cases) {
      await tab.go(`${origin}/a/zantor1.html?${query}`);
      const said = await tab.until('window.zantorRefused', 10000, 'the refusal of ?' + query.slice(0, 40)).catch(() => '');
      const box = await tab.evaluate(`(() => { const e = document.getElementById('ended-text'); const d = e.parentElement;
        return { text: e.textContent, fits: d.scrollWidth <= d.clientWidth + 1 && d.getBoundingClientRect().right <= innerWidth }; })()`);
      if (!told.test(said)) fail(`?${query.slice(0, 60)}: said "${said.slice(0, 200)}"`);
      if (!box.fits) fail(`?${query.slice(0, 60)}: the message runs out of its box`);
      if (box.text.length > 400) fail(`?${query.slice(0, 60)}: the message is ${box.text.length} characters long`);
    }
    const good = await play(tab, `${origin}/a/zantor1.html?clock=1700000000&no-mouse`);
    if (good.violations.length) fail(`the game page broke its policy: ${good.violations.join(', ')}`);
    await tab.go(`${origin}/a/index.html`);
    const index = await tab.evaluate('zantorViolations.slice()');
    if (index.length) fail(`the index broke its policy: ${index.join(', ')}`);
    for (const page of ['index.html', 'zantor1.html', 'zantor2.html', 'zantor3.html']) {
      const text = fs.readFileSync(path.join(A.dir, page), 'utf8');
      if (!/http-equiv="Content-Security-Policy" content="[^"]*script-src 'self' 'wasm-unsafe-eval' 'sha256-/.test(text)) fail(`${page} carries no strict policy`);
    }
    console.log(`  address options: ${cases.length} wrong ones told, the right ones play`);
  } catch (e) {
    fail(`address options: ${e.stack || e}`);
  } finally {
    server.shut();
    await browser.send('Browser.close').catch(() => {});
    await sleep(200);
    browser.child.kill();
  }
}

(async () => {
  const watchdog = setTimeout(() => { console.error('web_offline.js: no end after 400 s'); process.exit(1); }, 400000);
  watchdog.unref();
  const A = make_build('A', 30);
  const B = make_build('B', 0);
  await address_options(A);
  await without_a_worker(A, B);
  for (const mode of ['max-age', 'last-modified', 'no-cache']) await across_a_new_build(mode, A, B);
  process.exit(problems.length ? 1 : 0);
})();
