// Headless Firefox driven over WebDriver BiDi (its --remote-debugging-port, Node's own WebSocket), with no packages: the page test's browser.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawn } = require('child_process');
const { descendants_cpu_seconds } = require('./devtools');

// Audio without a sound device (to a sound server only: the test's own, or none), full screen
// without its animation or notice.
const prefs = {
  'media.cubeb.backend': 'pulse',
  'full-screen-api.transition-duration.enter': '0 0',
  'full-screen-api.transition-duration.leave': '0 0',
  'full-screen-api.warning.timeout': 0,
  'browser.shell.checkDefaultBrowser': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'toolkit.telemetry.reportingpolicy.firstRun': false,
};

// WebDriver's names of the keys the test presses; a letter is itself.
const keyValues = { Escape: '\uE00C', Enter: '\uE007', F5: '\uE035', F11: '\uE03B', ' ': ' ', Alt: '\uE00A' };

// The session's connection: send(method, params) answers a promise; listeners see every event.
function connect(url) {
  const ws = new WebSocket(url);
  const pending = new Map();
  const listeners = [];
  let nextId = 1;
  ws.onmessage = (e) => {
    const m = JSON.parse(e.data);
    if (m.id && pending.has(m.id)) {
      const { resolve, reject } = pending.get(m.id);
      pending.delete(m.id);
      if (m.type === 'error') reject(new Error(`${m.error}: ${m.message}`));
      else resolve(m.result);
    } else if (m.type === 'event') {
      listeners.forEach((l) => l(m));
    }
  };
  // A command Firefox never answers fails, naming itself, instead of hanging the test.
  const send = (method, params = {}) => new Promise((resolve, reject) => {
    const id = nextId++;
    const timer = setTimeout(() => {
      pending.delete(id);
      reject(new Error(`Firefox did not answer ${method} ${JSON.stringify(params).slice(0, 200)} in 60 s`));
    }, 60000);
    pending.set(id, { resolve: (r) => { clearTimeout(timer); resolve(r); }, reject: (e) => { clearTimeout(timer); reject(e); } });
    ws.send(JSON.stringify({ id, method, params }));
  });
  return new Promise((resolve, reject) => {
    ws.onopen = () => resolve({ ws, send, listeners });
    ws.onerror = () => reject(new Error('no WebDriver BiDi connection at ' + url));
  });
}

// A BiDi value as the JSON value it stands for (what CDP's returnByValue gives).
function plain(v) {
  if (!v) return undefined;
  switch (v.type) {
    case 'undefined': return undefined;
    case 'null': return null;
    case 'string': case 'boolean': return v.value;
    case 'number': return typeof v.value === 'number' ? v.value : Number(v.value);
    case 'array': return v.value.map(plain);
    case 'object': return Object.fromEntries(v.value.map(([k, x]) => [typeof k === 'string' ? k : plain(k), plain(x)]));
    default: return v.value !== undefined ? v.value : {};
  }
}

// One tab: what the test asks of a page, as the DevTools driver gives it (options.leave,
// options.warnings and options.offline as there).
function tab(browser, context, errors, options) {
  const { send } = browser.session;
  const page = { context, dialogs: [], warnings: [] };
  const viewport = (w, h) => send('browsingContext.setViewport', { context, viewport: { width: w, height: h }, devicePixelRatio: 1 });
  browser.session.listeners.push((m) => {
    const p = m.params;
    if (m.method === 'log.entryAdded' && p.source && p.source.context === context && p.level === 'warn' && options.warnings) page.warnings.push(p.text);
    else if (m.method === 'log.entryAdded' && p.source && p.source.context === context && (p.level === 'error' || p.level === 'warn') && !options.offline)
      errors.push(`${p.type} ${p.level}: ${p.text}`);
    if (m.method === 'browsingContext.userPromptOpened' && p.context === context) {
      page.dialogs.push(p.type);
      send('browsingContext.handleUserPrompt', { context, accept: !!options.leave }).catch(() => {});
    }
  });
  page.evaluate = async (expression) => {
    const r = await send('script.evaluate', { expression, target: { context }, awaitPromise: true, resultOwnership: 'none', serializationOptions: { maxObjectDepth: 20 } });
    if (r.type === 'exception') throw new Error('evaluate failed: ' + expression.slice(0, 200) + ': ' + JSON.stringify(r.exceptionDetails).slice(0, 400));
    return plain(r.result);
  };
  const keys = (actions) => send('input.performActions', { context, actions: [{ type: 'key', id: 'keyboard', actions }] });
  page.press_key = (k) => {
    const value = keyValues[k.key] || k.key;
    return keys([{ type: 'keyDown', value }, { type: 'keyUp', value }]);
  };
  page.alt_enter = () => keys([{ type: 'keyDown', value: keyValues.Alt }, { type: 'keyDown', value: keyValues.Enter }, { type: 'keyUp', value: keyValues.Enter }, { type: 'keyUp', value: keyValues.Alt }]);
  // A WebDriver pointer moves by whole CSS pixels.
  page.mouse = (type, x, y) => {
    const step = type === 'move' ? { type: 'pointerMove', x: Math.floor(x), y: Math.floor(y) } : { type: type === 'down' ? 'pointerDown' : 'pointerUp', button: 0 };
    const move = type === 'move' ? [] : [{ type: 'pointerMove', x: Math.floor(x), y: Math.floor(y) }];
    return send('input.performActions', { context, actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: move.concat([step]) }] });
  };
  page.touch = () => { throw new Error('Firefox gives no touch screen to emulate'); };
  page.set_viewport = (w, h) => (w ? viewport(w, h) : viewport(browser.width, browser.height));
  page.screenshot = async () => Buffer.from((await send('browsingContext.captureScreenshot', { context })).data, 'base64');
  page.close = () => send('browsingContext.close', { context, promptUnload: false });
  page.navigate = (url) => send('browsingContext.navigate', { context, url, wait: 'none' });
  page.reload = () => send('browsingContext.reload', { context, wait: 'none' });
  return page;
}

// Starts Firefox with a profile of its own at width x height; the same calls as the DevTools
// driver's browser.
async function launch_firefox(firefox, profile, width, height) {
  fs.writeFileSync(path.join(profile, 'user.js'), Object.entries(prefs).map(([k, v]) => `user_pref(${JSON.stringify(k)}, ${JSON.stringify(v)});\n`).join(''));
  // Its caches and any crash report go beside the profile, not into the user's home or /tmp.
  const home = profile + '.home';
  fs.mkdirSync(home, { recursive: true });
  const env = Object.assign({}, process.env, { HOME: home, XDG_CACHE_HOME: path.join(home, 'cache'), XDG_CONFIG_HOME: path.join(home, 'config'), MOZ_CRASHREPORTER_DISABLE: '1', TMPDIR: home });
  const child = spawn(firefox, ['--headless', '--no-remote', '--remote-debugging-port', '0', '--profile', profile, '--window-size', `${width},${height}`, 'about:blank'],
    { stdio: ['ignore', 'ignore', 'pipe'], env });
  let stderr = '';
  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      child.kill();
      reject(new Error('Firefox gave no WebDriver BiDi address: ' + stderr.slice(-400)));
    }, 60000);
    child.stdio[2].on('data', (d) => {
      stderr += d;
      const m = stderr.match(/WebDriver BiDi listening on (ws:\/\/\S+)/);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    child.on('exit', (code) => reject(new Error(`Firefox ended (${code}): ${stderr.slice(-400)}`)));
  });
  const session = await connect(url + '/session');
  await session.send('session.new', { capabilities: { alwaysMatch: { unhandledPromptBehavior: { default: 'ignore' } } } });
  await session.send('session.subscribe', { events: ['log.entryAdded', 'browsingContext.userPromptOpened'] });
  const browser = { name: 'Firefox', child, session, width, height, lock: false, touch: false, network: false, stderr: () => stderr };
  browser.open_page = async (url, errors, options = {}) => {
    const { context } = await session.send('browsingContext.create', { type: 'tab' });
    const page = tab(browser, context, errors, options);
    const preload = (source) => session.send('script.addPreloadScript', { functionDeclaration: `() => { ${source} }`, contexts: [context] });
    for (const source of options.scripts || []) await preload(source);
    await page.set_viewport(null);
    if (url) await session.send('browsingContext.navigate', { context, url, wait: 'none' });
    return page;
  };
  // A tab over the page's hides it; the page's own tab shows it again.
  let cover = null;
  browser.hide = async () => {
    if (!cover) cover = (await session.send('browsingContext.create', { type: 'tab' })).context;
    else await session.send('browsingContext.activate', { context: cover });
  };
  browser.show = (page) => session.send('browsingContext.activate', { context: page.context });
  browser.content_cpu_seconds = () => descendants_cpu_seconds(child.pid, (cmd) => cmd.includes('-isForBrowser'));
  browser.close = async () => {
    await session.send('browser.close').catch(() => {});
    session.ws.close();
    await new Promise((r) => setTimeout(r, 200));
    child.kill();
  };
  return browser;
}

module.exports = { launch_firefox };
