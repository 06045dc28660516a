// Headless Chromium driven over its DevTools protocol on --remote-debugging-pipe (fd 3 in, fd 4 out), with no packages: the page test's browser.
'use strict';
const fs = require('fs');
const { spawn } = require('child_process');

// Starts Chromium with a profile of its own; send(method, params, sessionId) answers a promise,
// listeners see every event. As root Chromium starts only without its sandbox.
function launch(chromium, profile, extraArgs = []) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-pipe',
    ...extraArgs, 'about:blank'];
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

// The CPU time (user + system, in seconds) of the processes under root whose command line
// passes the test.
function descendants_cpu_seconds(root, test) {
  let total = 0;
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      if (!test(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8')) || !ancestor_is(pid, root)) continue;
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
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

// One tab: evaluation, its events and the dialogs it opens (leaving a page that asks first
// when options.leave), the input the test gives; console warnings are errors unless
// options.warnings keeps them in page.warnings.
async function open_tab(browser, url, errors, options) {
  const { targetId } = await browser.send('Target.createTarget', Object.assign({ url: 'about:blank' }, options.context ? { browserContextId: options.context } : {}));
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const send = (method, params) => browser.send(method, params, sessionId);
  const page = { send, targetId, dialogs: [], warnings: [] };
  browser.listeners.push((m) => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Runtime.exceptionThrown') errors.push('exception: ' + JSON.stringify(m.params.exceptionDetails.exception || m.params.exceptionDetails.text));
    if (m.method === 'Runtime.consoleAPICalled' && (m.params.type === 'error' || m.params.type === 'warning' || m.params.type === 'assert')) {
      const text = m.params.args.map((a) => a.value !== undefined ? a.value : a.description).join(' ');
      if (m.params.type === 'warning' && options.warnings) page.warnings.push(text);
      else errors.push(`console.${m.params.type}: ` + text);
    }
    if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error' && !options.offline) errors.push('log: ' + m.params.entry.text + ' ' + (m.params.entry.url || ''));
    if (m.method === 'Page.javascriptDialogOpening') {
      page.dialogs.push(m.params.type);
      send('Page.handleJavaScriptDialog', { accept: !!options.leave }).catch(() => {});
    }
  });
  await send('Runtime.enable');
  await send('Log.enable');
  await send('Page.enable');
  for (const source of options.scripts || []) await send('Page.addScriptToEvaluateOnNewDocument', { source });
  if (options.phone) {
    await send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
    await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }
  if (options.network) {
    await send('Network.enable');
    await send('Network.emulateNetworkConditions', options.network);
  }
  page.evaluate = async (expression) => {
    const r = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error('evaluate failed: ' + expression.slice(0, 200) + ': ' + JSON.stringify(r.exceptionDetails).slice(0, 400));
    return r.result.value;
  };
  page.press_key = async (k) => {
    const base = { key: k.key, code: k.code, windowsVirtualKeyCode: k.vk, nativeVirtualKeyCode: k.vk };
    await send('Input.dispatchKeyEvent', Object.assign({ type: k.text ? 'keyDown' : 'rawKeyDown', text: k.text }, base));
    await send('Input.dispatchKeyEvent', Object.assign({ type: 'keyUp' }, base));
  };
  page.alt_enter = async () => {
    const alt = { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, modifiers: 1 };
    await send('Input.dispatchKeyEvent', Object.assign({ type: 'rawKeyDown' }, alt));
    await send('Input.dispatchKeyEvent', Object.assign({ type: 'keyUp' }, alt));
  };
  page.mouse = (type, x, y) => {
    if (type === 'move') return send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    const down = type === 'down';
    return send('Input.dispatchMouseEvent', { type: down ? 'mousePressed' : 'mouseReleased', x, y, button: 'left', buttons: down ? 1 : 0, clickCount: 1 });
  };
  page.touch = (type, x, y) => send('Input.dispatchTouchEvent', type === 'start' ? { type: 'touchStart', touchPoints: [{ x, y }] } : { type: 'touchEnd', touchPoints: [] });
  page.set_viewport = (w, h) => (w ? send('Emulation.setDeviceMetricsOverride', { width: w, height: h, deviceScaleFactor: 1, mobile: false }) : send('Emulation.clearDeviceMetricsOverride'));
  page.screenshot = async () => Buffer.from((await send('Page.captureScreenshot', { format: 'png' })).data, 'base64');
  page.close = () => browser.send('Target.closeTarget', { targetId });
  page.navigate = (to) => send('Page.navigate', { url: to });
  page.reload = () => send('Page.reload', {});
  if (url) await send('Page.navigate', { url });
  return page;
}

// Chromium as the page test drives a browser: pages, hiding one behind another tab, the
// renderers' CPU time; send() stays for what only DevTools has (network, installability).
function launch_chromium(chromium, profile, width, height) {
  const browser = launch(chromium, profile, [`--window-size=${width},${height}`]);
  Object.assign(browser, { name: 'Chromium', lock: true, touch: true, network: true });
  browser.open_page = (url, errors, options = {}) => open_tab(browser, url, errors, options);
  let cover = null;
  browser.hide = async () => {
    if (!cover) cover = (await browser.send('Target.createTarget', { url: 'about:blank' })).targetId;
    else await browser.send('Target.activateTarget', { targetId: cover });
  };
  browser.show = (page) => browser.send('Target.activateTarget', { targetId: page.targetId });
  const name = chromium.split('/').pop();
  browser.content_cpu_seconds = () => descendants_cpu_seconds(browser.child.pid, (cmd) => cmd.includes('--type=renderer') && cmd.includes(name));
  browser.close = async () => {
    await browser.send('Browser.close').catch(() => {});
    await new Promise((r) => setTimeout(r, 200));
    browser.child.kill();
  };
  browser.send('Target.setDiscoverTargets', { discover: false });
  return browser;
}

module.exports = { launch, launch_chromium, descendants_cpu_seconds };
