// The browser host's page side: the canvas, the wakeable wait, the speaker as Web Audio, the end.
mergeInto(LibraryManager.library, {
  $zantorPage: {
    canvas: null,
    context: null,
    image: null,
    wake: null,
    hz: 0,
    audio: null,
    // Browsers start sound only from a key or a click; refused or missing audio stays silent.
    startAudio: function() {
      if (zantorPage.audio) {
        if (zantorPage.audio.context.state === 'suspended') zantorPage.audio.context.resume().catch(function() {});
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
        zantorPage.sound(zantorPage.hz);
        context.resume().catch(function() {});
      } catch (e) {
        zantorPage.audio = null;
      }
    },
    sound: function(hz) {
      zantorPage.hz = hz;
      var a = zantorPage.audio;
      if (!a) return;
      var now = a.context.currentTime;
      var audible = hz > 0 && hz < 20000;
      if (audible) a.oscillator.frequency.setValueAtTime(hz, now);
      // A short ramp instead of a step keeps the speaker's starts and stops from clicking.
      a.gain.gain.setTargetAtTime(audible ? 0.08 : 0, now, 0.002);
    }
  },

  web_open_canvas__deps: ['$zantorPage'],
  web_open_canvas: function() {
    var canvas = document.getElementById('screen');
    if (!canvas) return 0;
    var context = canvas.getContext('2d');
    if (!context) return 0;
    zantorPage.canvas = canvas;
    zantorPage.context = context;
    var start = function() { zantorPage.startAudio(); };
    ['keydown', 'mousedown', 'touchstart'].forEach(function(type) {
      window.addEventListener(type, start, true);
    });
    return 1;
  },

  web_present__deps: ['$zantorPage'],
  web_present: function(rgba, width, height, x, y, w, h) {
    var p = zantorPage;
    if (!p.context) return;
    if (!p.image || p.image.width !== width || p.image.height !== height) p.image = p.context.createImageData(width, height);
    var from = y * width * 4, to = (y + h) * width * 4;
    p.image.data.set(HEAPU8.subarray(rgba + from, rgba + to), from);
    p.context.putImageData(p.image, 0, 0, x, y, w, h);
    if (Module.onPresent) Module.onPresent();
  },

  // Sleeps ms, or less when input comes; 0 is a turn of the page's event loop without the
  // few milliseconds a nested timer would cost.
  web_wait__deps: ['$zantorPage'],
  web_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      var timer = null;
      var fire = function() {
        if (done) return;
        done = true;
        if (timer !== null) clearTimeout(timer);
        zantorPage.wake = null;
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
      // Input wakes the program after the handler that brought it has returned.
      zantorPage.wake = function() { setTimeout(fire, 0); };
    });
  },

  web_wake__deps: ['$zantorPage'],
  web_wake: function() {
    if (zantorPage.wake) zantorPage.wake();
  },

  web_speaker__deps: ['$zantorPage'],
  web_speaker: function(hz, atMs) {
    zantorPage.sound(hz);
    if (Module.onSpeaker) Module.onSpeaker(hz, atMs);
  },

  web_toggle_full_screen: function() {
    if (Module.toggleFullScreen) Module.toggleFullScreen();
  },

  web_ended__deps: ['$zantorPage'],
  web_ended: function(program, status) {
    zantorPage.sound(0);
    if (Module.onProgramEnded) Module.onProgramEnded(UTF8ToString(program), status);
  }
});
