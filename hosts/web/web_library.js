// The browser host's page side: the canvas, the program's clock, the wakeable wait, the speaker as Web Audio, the end.
mergeInto(LibraryManager.library, {
  $zantorPage: {
    canvas: null,   // on the page, whole factors of the picture in each direction
    context: null,
    source: null,   // the 640 x 350 picture as the program drew it
    sourceContext: null,
    image: null,
    move: null,     // [x, y, width, height] of the mouse's last move over the canvas, not yet handed over
    wake: null,     // wakes the program once the handler that calls it has returned
    wakeNow: null,  // wakes it from a task of the page's own
    wakeAt: Infinity,  // the page's clock when the program's wait ends by itself
    held: null,     // a wake that came while the page was hidden
    hz: 0,
    audio: null,
    // The page's clock stands still while the page is hidden; the program's clock, which it
    // paces, leaves out a stall too.
    pausedMs: 0,
    hiddenSince: null,
    waits: 0,       // how often the program handed the page control: what its idle costs
    // Every frame a browser makes costs it about the same, however little changed: the canvas
    // takes the program's picture at most once a frame time (a little under a timer tick, so
    // that every tick's picture is shown), and a moving pointer wakes the program as often, or
    // less: what comes at most slackMs before the program wakes by itself waits for that wake.
    frameMs: 50,
    slackMs: 10,
    shownAt: -1e9,  // the page's clock at the last frame
    frames: 0,      // how many frames the canvas has taken: what a moving pointer costs
    answer: false,  // a key or a button came: the next picture goes on the canvas at once
    busyMs: 0,      // the page's clock spent running the program and making its frames
    runSince: null,
    dirty: null,    // [x0, y0, x1, y1) of the picture not yet on the canvas
    frameTimer: null,
    soonTimer: null,
    touchX: 0,
    touchY: 0,
    quietMs: 2000,
    quietTimer: null,
    // A change sounds this long after the moment of the page's clock its program time falls on,
    // so that one made while the program runs ahead of the page still keeps its place and length.
    latencyMs: 20,
    now: function() {
      var now = performance.now();
      var hidden = zantorPage.hiddenSince === null ? 0 : now - zantorPage.hiddenSince;
      return now - zantorPage.pausedMs - hidden;
    },
    onVisibility: function() {
      var p = zantorPage;
      if (document.visibilityState === 'hidden') {
        if (p.hiddenSince === null) p.hiddenSince = performance.now();
        p.frame();
        if (p.audio && p.audio.context.state === 'running') p.audio.context.suspend().catch(function() {});
        return;
      }
      if (p.hiddenSince !== null) {
        p.pausedMs += performance.now() - p.hiddenSince;
        p.hiddenSince = null;
      }
      if (p.audible()) p.resumeAudio();
      var held = p.held;
      p.held = null;
      if (held) held();
    },
    audible: function() { return zantorPage.hz > 0 && zantorPage.hz < 20000; },
    resumeAudio: function() {
      var a = zantorPage.audio;
      if (a && a.context.state === 'suspended' && zantorPage.hiddenSince === null) a.context.resume().catch(function() {});
    },
    // Browsers start sound only from a key, a click or the end of a tap; refused or missing audio stays silent.
    startAudio: function() {
      if (zantorPage.audio) {
        if (zantorPage.audible()) zantorPage.resumeAudio();
        return;
      }
      try {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        var context = new Context();
        var gain = context.createGain();
        gain.gain.value = 0;
        gain.connect(context.destination);
        // The oscillator's square wave is band-limited, so high notes do not alias.
        var oscillator = context.createOscillator();
        oscillator.type = 'square';
        oscillator.connect(gain);
        oscillator.start();
        zantorPage.audio = {context: context, gain: gain, oscillator: oscillator};
        zantorPage.sound(zantorPage.hz, zantorPage.now());
        if (zantorPage.hiddenSince === null) context.resume().catch(function() {});
      } catch (e) {
        zantorPage.audio = null;
      }
    },
    // pageMs: where on the page's clock the change belongs.
    sound: function(hz, pageMs) {
      var p = zantorPage;
      p.hz = hz;
      var a = p.audio;
      if (!a) return;
      var ahead = Math.max(0, pageMs + p.latencyMs - p.now()) / 1000;
      var at = a.context.currentTime + ahead;
      var audible = p.audible();
      if (audible) a.oscillator.frequency.setValueAtTime(hz, at);
      // A short ramp instead of a step keeps the speaker's starts and stops from clicking.
      a.gain.gain.setTargetAtTime(audible ? 0.08 : 0, at, 0.002);
      // A silent oscillator still costs the machine: after a while without a note the audio rests.
      if (p.quietTimer !== null) clearTimeout(p.quietTimer);
      p.quietTimer = null;
      if (audible) {
        p.resumeAudio();
      } else {
        p.quietTimer = setTimeout(function() {
          p.quietTimer = null;
          if (!p.audible() && a.context.state === 'running') a.context.suspend().catch(function() {});
        }, p.quietMs);
      }
    },
    // What the program presented since the last frame goes on the canvas.
    frame: function() {
      var p = zantorPage, d = p.dirty;
      if (p.frameTimer !== null) clearTimeout(p.frameTimer);
      p.frameTimer = null;
      if (!d) return;
      p.dirty = null;
      p.answer = false;
      var start = performance.now();
      p.shownAt = start;
      ++p.frames;
      p.sourceContext.putImageData(p.image, 0, 0, d[0], d[1], d[2] - d[0], d[3] - d[1]);
      p.show(d[0], d[1], d[2] - d[0], d[3] - d[1]);
      if (Module.onPresent) Module.onPresent();
      if (p.runSince === null) p.busyMs += performance.now() - start;
    },
    // Whether what the program presents goes on the canvas at once.
    due: function() {
      var p = zantorPage;
      return p.answer || p.hiddenSince !== null || performance.now() - p.shownAt >= p.frameMs;
    },
    // Whether the program's own wait ends no later than a little after the next frame is due:
    // what is new by then waits for that wake instead of a task of its own. Each task costs the
    // browser about as much as the program's work in it, and the program's wakes come anyway.
    wakesInTime: function() {
      var p = zantorPage;
      return p.wakeAt <= Math.max(performance.now(), p.shownAt + p.frameMs) + p.slackMs;
    },
    // A picture presented before its frame is due, as the program presents twice in some ticks.
    later: function() {
      var p = zantorPage;
      if (!p.dirty || p.frameTimer !== null || p.wakesInTime()) return;
      p.frameTimer = setTimeout(p.frame, Math.max(0, p.frameMs - (performance.now() - p.shownAt)));
    },
    // A pointer's move wakes the program no more often than the canvas takes a frame, and not
    // at all when the program wakes in time by itself: it takes the move then.
    wakeSoon: function() {
      var p = zantorPage;
      if (!p.wake || p.soonTimer !== null || p.wakesInTime()) return;
      var wait = p.frameMs - (performance.now() - p.shownAt);
      if (wait <= 0) return p.wake();
      p.soonTimer = setTimeout(function() {
        p.soonTimer = null;
        if (p.wakeNow) p.wakeNow();
      }, wait);
    },
    handMove: function() {
      var m = zantorPage.move;
      zantorPage.move = null;
      if (m) Module._web_pointer_moved(m[0], m[1], m[2], m[3]);
    },
    // The page's canvas shows the picture at whole factors, nearest pixel; the page's CSS makes
    // the last step, smoothly.
    show: function(x, y, w, h) {
      var p = zantorPage;
      if (!p.context || !p.source) return;
      var kx = p.canvas.width / 640, ky = p.canvas.height / 350;
      p.context.imageSmoothingEnabled = false;
      p.context.drawImage(p.source, x, y, w, h, x * kx, y * ky, w * kx, h * ky);
    }
  },

  web_open_canvas__deps: ['$zantorPage'],
  web_open_canvas: function() {
    var canvas = document.getElementById('screen');
    if (!canvas) return 0;
    // Not desynchronized, though that halves a frame's cost in Chromium's renderer: such a canvas
    // may go to the screen while it is drawn on, and a frame must never be shown half drawn.
    var context = canvas.getContext('2d');
    var source = document.createElement('canvas');
    source.width = 640;
    source.height = 350;
    var sourceContext = source.getContext('2d');
    if (!context || !sourceContext) return 0;
    zantorPage.canvas = canvas;
    zantorPage.context = context;
    zantorPage.source = source;
    zantorPage.sourceContext = sourceContext;
    Module.redrawScreen = function() {
      zantorPage.frame();
      zantorPage.show(0, 0, 640, 350);
    };
    // The mouse's moves wait in the page for the program's wake; a press or a release hands over
    // the move before it first.
    canvas.addEventListener('mousemove', function(e) {
      var r = canvas.getBoundingClientRect();
      zantorPage.move = [(e.clientX - r.left) | 0, (e.clientY - r.top) | 0, r.width, r.height];
      zantorPage.wakeSoon();
    }, true);
    ['mousedown', 'mouseup'].forEach(function(type) {
      window.addEventListener(type, function() { zantorPage.handMove(); }, true);
    });
    var start = function() { zantorPage.startAudio(); };
    ['keydown', 'mousedown', 'pointerup', 'click', 'touchend'].forEach(function(type) {
      window.addEventListener(type, start, true);
    });
    // A finger's point in fractions of a CSS pixel, which the host's touch events round off.
    var finger = function(e) {
      var t = e.changedTouches && e.changedTouches[0];
      if (!t) return;
      var r = canvas.getBoundingClientRect();
      zantorPage.touchX = t.clientX - r.left;
      zantorPage.touchY = t.clientY - r.top;
    };
    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function(type) {
      canvas.addEventListener(type, finger, {capture: true, passive: true});
    });
    document.addEventListener('visibilitychange', zantorPage.onVisibility);
    if (document.visibilityState === 'hidden') zantorPage.onVisibility();
    return 1;
  },

  // The kept game in the origin's storage: each entry is replaced whole by the browser, so a page
  // left at any moment leaves the previous one or the new one. A refusal (storage full or turned
  // off) is kept in words for web_kept_failure, never thrown into the program.
  $zantorKept: {
    failure: null,
    // Whether this page holds the program's kept game (a Web Lock, given up only with the
    // page): null while it is asked for, or where the browser has no locks.
    claimed: null,
    asking: false,
    ask: function(name) {
      if (zantorKept.asking || !navigator.locks) return;
      zantorKept.asking = true;
      navigator.locks.request(name, {ifAvailable: true}, function(lock) {
        zantorKept.asking = false;
        zantorKept.claimed = lock !== null;
        return lock === null ? undefined : new Promise(function() {});
      }).catch(function() { zantorKept.asking = false; });
    },
    tried: function(what) {
      zantorKept.failure = null;
      try {
        return what();
      } catch (e) {
        zantorKept.failure = (e && e.name ? e.name + ': ' : '') + (e && e.message ? e.message : String(e));
        return 0;
      }
    }
  },
  web_kept_load__deps: ['$zantorKept', '$stringToNewUTF8'],
  web_kept_load: function(key) {
    return zantorKept.tried(function() {
      var text = window.localStorage.getItem(UTF8ToString(key));
      return text === null ? 0 : stringToNewUTF8(text);
    });
  },
  web_kept_save__deps: ['$zantorKept'],
  web_kept_save: function(key, text, length) {
    return zantorKept.tried(function() {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
      return 1;
    });
  },
  web_kept_remove__deps: ['$zantorKept'],
  web_kept_remove: function(key) {
    return zantorKept.tried(function() {
      window.localStorage.removeItem(UTF8ToString(key));
      return 1;
    });
  },
  // Copied before the old entry goes: a refused copy leaves it where it was.
  web_kept_move__deps: ['$zantorKept'],
  web_kept_move: function(from, to) {
    return zantorKept.tried(function() {
      var text = window.localStorage.getItem(UTF8ToString(from));
      if (text === null) return 0;
      window.localStorage.setItem(UTF8ToString(to), text);
      window.localStorage.removeItem(UTF8ToString(from));
      return 1;
    });
  },
  // Another tab of the same game has it: asked again, for the next time.
  web_kept_claim__deps: ['$zantorKept'],
  web_kept_claim: function(key) {
    if (zantorKept.claimed === false) zantorKept.ask('zantor ' + UTF8ToString(key));
    return zantorKept.claimed === false ? 0 : 1;
  },
  web_kept_failure__deps: ['$zantorKept', '$stringToNewUTF8'],
  web_kept_failure: function() {
    return zantorKept.failure === null ? 0 : stringToNewUTF8(zantorKept.failure);
  },
  // What the site's seal wrote in the page: the hash of the program's .wasm and .js.
  web_program_build__deps: ['$stringToNewUTF8'],
  web_program_build: function() {
    var meta = document.querySelector('meta[name="zantor-program-build"]');
    var build = meta ? meta.getAttribute('content') : '';
    return stringToNewUTF8(/^[0-9a-f]{16,}$/.test(build) ? build : '');
  },
  // A page hidden or left keeps its game as it stood at the program's last call: the program
  // sleeps while the page is hidden, and a left page never wakes it again. The kept game is
  // claimed at once, so that the answer is in by the time Play is chosen.
  web_keep_when_left__deps: ['$zantorKept'],
  web_keep_when_left: function(key) {
    zantorKept.ask('zantor ' + UTF8ToString(key));
    var keep = function() { if (Module._web_keep_game_now) Module._web_keep_game_now(); };
    document.addEventListener('visibilitychange', function() { if (document.visibilityState === 'hidden') keep(); });
    window.addEventListener('pagehide', keep);
  },

  web_touch_x__deps: ['$zantorPage'],
  web_touch_x: function() { return zantorPage.touchX; },
  web_touch_y__deps: ['$zantorPage'],
  web_touch_y: function() { return zantorPage.touchY; },

  web_clock_ms__deps: ['$zantorPage'],
  web_clock_ms: function() { return zantorPage.now(); },

  web_present__deps: ['$zantorPage'],
  web_present: function(rgba, width, height, x, y, w, h) {
    var p = zantorPage;
    if (!p.sourceContext) return;
    if (!p.image || p.image.width !== width || p.image.height !== height) p.image = p.sourceContext.createImageData(width, height);
    var from = y * width * 4, to = (y + h) * width * 4;
    p.image.data.set(HEAPU8.subarray(rgba + from, rgba + to), from);
    var d = p.dirty;
    p.dirty = d ? [Math.min(d[0], x), Math.min(d[1], y), Math.max(d[2], x + w), Math.max(d[3], y + h)] : [x, y, x + w, y + h];
    // A hidden page makes no frames: its canvas is kept up to date at once. A picture not yet
    // due waits for the wait that follows (web_wait).
    if (p.due()) p.frame();
  },

  // Sleeps ms, or less when input comes; 0 is a turn of the page's event loop without the
  // few milliseconds a nested timer would cost. A hidden page keeps the program asleep.
  web_wait__deps: ['$zantorPage'],
  web_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      var timer = null;
      zantorPage.lastWaitMs = ms;
      ++zantorPage.waits;
      if (zantorPage.runSince !== null) zantorPage.busyMs += performance.now() - zantorPage.runSince;
      zantorPage.runSince = null;
      var fire = function() {
        if (done) return;
        if (zantorPage.hiddenSince !== null) {
          zantorPage.held = fire;
          return;
        }
        done = true;
        if (timer !== null) clearTimeout(timer);
        if (zantorPage.soonTimer !== null) clearTimeout(zantorPage.soonTimer);
        zantorPage.soonTimer = null;
        zantorPage.wake = null;
        zantorPage.wakeNow = null;
        zantorPage.wakeAt = Infinity;
        zantorPage.handMove();
        // What waited for this wake goes on the canvas once due; input's answer still goes at once.
        var answer = zantorPage.answer;
        if (zantorPage.dirty && zantorPage.due()) zantorPage.frame();
        zantorPage.answer = answer;
        zantorPage.runSince = performance.now();
        wakeUp();
      };
      if (ms <= 0) {
        if (!zantorPage.channel) {
          zantorPage.channel = new MessageChannel();
          zantorPage.channel.port1.onmessage = function() { if (zantorPage.onTurn) zantorPage.onTurn(); };
        }
        zantorPage.onTurn = fire;
        zantorPage.channel.port2.postMessage(0);
      } else {
        timer = setTimeout(fire, ms);
      }
      zantorPage.wakeAt = performance.now() + Math.max(ms, 0);
      // Input wakes the program after the handler that brought it has returned.
      zantorPage.wake = function() { setTimeout(fire, 0); };
      zantorPage.wakeNow = fire;
      zantorPage.later();
    });
  },

  web_wake__deps: ['$zantorPage'],
  web_wake: function() {
    // A key, a press or a release is answered on the next frame the browser makes, however
    // lately the last one was: the limit is for pictures the player did not ask for.
    zantorPage.answer = true;
    if (zantorPage.wake) zantorPage.wake();
  },

  web_frame_due__deps: ['$zantorPage'],
  web_frame_due: function() {
    return zantorPage.due() ? 1 : 0;
  },

  web_wake_soon__deps: ['$zantorPage'],
  web_wake_soon: function() { zantorPage.wakeSoon(); },

  web_speaker__deps: ['$zantorPage'],
  web_speaker: function(hz, programMs, pageMs) {
    zantorPage.sound(hz, pageMs);
    if (Module.onSpeaker) Module.onSpeaker(hz, programMs);
  },

  web_toggle_full_screen: function() {
    if (Module.toggleFullScreen) Module.toggleFullScreen();
  },

  web_input_fed: function(kind, a, b, programMs) {
    if (Module.onInput) Module.onInput(kind, a, b, programMs);
  },

  web_ended__deps: ['$zantorPage'],
  web_ended: function(program, status) {
    zantorPage.frame();
    zantorPage.sound(0, zantorPage.now());
    if (Module.onProgramEnded) Module.onProgramEnded(UTF8ToString(program), status);
  }
});
