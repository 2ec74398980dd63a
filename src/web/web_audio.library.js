// The page's half of web::WebAudioOutput: one AudioContext, the clips' buffers, and the voices
// sounding now. Each voice is a buffer source node through its source's gain node, so a volume
// change moves every voice of the source at once. Sources are named by the numbers the game gives.
var LibraryQuarterturnAudio = {
  $QuarterturnAudio: {},

  // 1 when the page has Web Audio and its context is made; it starts suspended until the page
  // is touched, as browsers allow sound only after a gesture.
  quarterturn_audio_open__deps: ['$QuarterturnAudio'],
  quarterturn_audio_open: function(maxVoices) {
    var A = QuarterturnAudio;
    if (A.context) return 1;
    var Context = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
    if (!Context) return 0;
    try {
      A.context = new Context();
    } catch (e) {
      return 0;
    }
    A.maxVoices = maxVoices;
    A.buffers = [];
    A.sources = new Map();  // source -> {gain, voices}
    A.voices = [];          // {source, node, scale, own}, oldest first
    A.hidden = document.hidden;
    A.resumeWhenVisible = false;

    // touchstart and pointerdown come first on a phone, but browsers count only touchend,
    // pointerup and click of a tap as the gesture that lets a context run: all of them listen.
    A.gestureEvents = ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'click', 'keydown'];
    A.listening = false;
    // A resume asked for outside a gesture only earns a console warning, so it waits for one.
    A.onGesture = function() {
      if (A.context.state === 'running' || A.hidden) return;
      if (navigator.userActivation && !navigator.userActivation.isActive) return;
      A.context.resume().catch(function() {});
    };
    A.stopListening = function() {
      if (!A.listening) return;
      A.listening = false;
      A.gestureEvents.forEach(function(name) {
        window.removeEventListener(name, A.onGesture, true);
      });
    };
    if (A.context.state !== 'running') {
      A.listening = true;
      A.gestureEvents.forEach(function(name) {
        window.addEventListener(name, A.onGesture, {capture: true, passive: true});
      });
    }
    // A resume the page asked for may come true after the page was hidden meanwhile.
    A.context.onstatechange = function() {
      if (!A.context || A.context.state !== 'running') return;
      A.stopListening();
      if (A.hidden) {
        A.resumeWhenVisible = true;
        A.context.suspend().catch(function() {});
      }
    };

    // A hidden page is silent; it sounds again on its return only if it sounded when it left.
    A.onVisibility = function() {
      if (document.hidden) {
        A.hidden = true;
        if (A.context.state === 'running') {
          A.resumeWhenVisible = true;
          A.context.suspend().catch(function() {});
        }
      } else {
        A.hidden = false;
        if (A.resumeWhenVisible) {
          A.resumeWhenVisible = false;
          A.context.resume().catch(function() {});
        }
      }
    };
    document.addEventListener('visibilitychange', A.onVisibility);

    A.release = function(voice) {
      var at = A.voices.indexOf(voice);
      if (at < 0) return;
      A.voices.splice(at, 1);
      voice.node.onended = null;
      voice.node.disconnect();
      if (voice.scale) voice.scale.disconnect();
      var of = A.sources.get(voice.source);
      if (of && --of.voices === 0) {
        of.gain.disconnect();
        A.sources.delete(voice.source);
      }
    };
    A.silence = function(voice) {
      try {
        voice.node.stop();
      } catch (e) {
        // It had ended already.
      }
      A.release(voice);
    };
    // Room for one more voice, taken from the oldest one-shot; false when only own voices sound.
    A.makeRoom = function() {
      if (A.voices.length < A.maxVoices) return true;
      for (var i = 0; i < A.voices.length; ++i) {
        if (!A.voices[i].own) {
          A.silence(A.voices[i]);
          return true;
        }
      }
      return false;
    };
    A.play = function(source, buffer, volume, scale, loop, own) {
      var clip = A.buffers[buffer];
      if (!clip || !A.makeRoom()) return;
      var of = A.sources.get(source);
      if (!of) {
        of = {gain: A.context.createGain(), voices: 0};
        of.gain.connect(A.context.destination);
        A.sources.set(source, of);
      }
      of.gain.gain.value = volume;
      var node = A.context.createBufferSource();
      node.buffer = clip;
      node.loop = loop;
      var voice = {source: source, node: node, scale: null, own: own};
      if (scale !== 1) {
        voice.scale = A.context.createGain();
        voice.scale.gain.value = scale;
        node.connect(voice.scale);
        voice.scale.connect(of.gain);
      } else {
        node.connect(of.gain);
      }
      node.onended = function() {
        A.release(voice);
      };
      ++of.voices;
      A.voices.push(voice);
      node.start();
    };
    return 1;
  },

  quarterturn_audio_close__deps: ['$QuarterturnAudio'],
  quarterturn_audio_close: function() {
    var A = QuarterturnAudio;
    if (!A.context) return;
    while (A.voices.length) A.silence(A.voices[0]);
    A.stopListening();
    document.removeEventListener('visibilitychange', A.onVisibility);
    A.context.onstatechange = null;
    A.context.close().catch(function() {});
    A.context = null;
    A.buffers = [];
  },

  // The clip's 16-bit samples copied out of the heap as floats, at the clip's own rate; the
  // context resamples them as it plays. The buffer's number, or -1 when the browser refuses it.
  quarterturn_audio_upload__deps: ['$QuarterturnAudio'],
  quarterturn_audio_upload: function(samples, count, sampleRate) {
    var A = QuarterturnAudio;
    var buffer;
    try {
      buffer = A.context.createBuffer(1, count, sampleRate);
    } catch (e) {
      return -1;
    }
    var floats = buffer.getChannelData(0);
    var from = samples >> 1;
    for (var i = 0; i < count; ++i) floats[i] = HEAP16[from + i] / 32768;
    A.buffers.push(buffer);
    return A.buffers.length - 1;
  },

  // The source's own voice starts over with the buffer (-1: it only stops). In a context that does
  // not run yet the voice waits, and sounds once it runs.
  quarterturn_audio_start__deps: ['$QuarterturnAudio'],
  quarterturn_audio_start: function(source, buffer, volume, loop) {
    var A = QuarterturnAudio;
    for (var i = A.voices.length - 1; i >= 0; --i) {
      if (A.voices[i].source === source && A.voices[i].own) A.silence(A.voices[i]);
    }
    A.play(source, buffer, volume, 1, !!loop, true);
  },

  quarterturn_audio_stop__deps: ['$QuarterturnAudio'],
  quarterturn_audio_stop: function(source) {
    var A = QuarterturnAudio;
    for (var i = A.voices.length - 1; i >= 0; --i) {
      if (A.voices[i].source === source) A.silence(A.voices[i]);
    }
  },

  quarterturn_audio_volume__deps: ['$QuarterturnAudio'],
  quarterturn_audio_volume: function(source, volume) {
    var of = QuarterturnAudio.sources.get(source);
    if (of) of.gain.gain.value = volume;
  },

  // A one-shot belongs to its moment: one asked for while the context does not run (before the
  // first touch, or while the page is hidden) is dropped rather than heard late.
  quarterturn_audio_one_shot__deps: ['$QuarterturnAudio'],
  quarterturn_audio_one_shot: function(source, buffer, volume, volumeScale) {
    var A = QuarterturnAudio;
    if (A.hidden || A.context.state !== 'running') return;
    A.play(source, buffer, volume, volumeScale, false, false);
  },

  // 0: no context, 1: suspended (or interrupted), 2: running.
  quarterturn_audio_state__deps: ['$QuarterturnAudio'],
  quarterturn_audio_state: function() {
    var A = QuarterturnAudio;
    if (!A.context) return 0;
    return A.context.state === 'running' ? 2 : 1;
  },

  quarterturn_audio_voices__deps: ['$QuarterturnAudio'],
  quarterturn_audio_voices: function() {
    var A = QuarterturnAudio;
    return A.context ? A.voices.length : 0;
  },
};

mergeInto(LibraryManager.library, LibraryQuarterturnAudio);
