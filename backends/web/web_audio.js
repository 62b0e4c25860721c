// The browser's half of web::WebAudio (backends/web/web_audio.h), linked into the page with
// --js-library. Sounds are numbered by the C++ side; effects go by the engine's ids.
//
// When the page keeps an array in Module.audioLog, every step is written to it ({op, kind, id,
// file, t}): the decodes, each source started ("start", with the offset it starts at), paused,
// resumed, stopped or ended, and the audio context's states. The browser tests read it, and
// reach the context itself as Module.audioContext.
var LibraryMakeoverAudio = {
  $MakeoverAudio: {
    context: null,
    owner: 0,
    sounds: [],   // by number: {path, buffer: an AudioBuffer once decoded, failed}
    effects: {},  // by id: a voice
    music: null,  // the music's voice
    gestures: ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown', 'click'],
    unlock: null,

    record: function(entry) {
      var log = Module['audioLog'];
      if (!log) return;
      entry.t = performance.now();
      log.push(entry);
    },

    // What plays: a sound, how (the C++ side has put rate, pan and gain in range), how far it
    // has got, and its source while one plays.
    voice: function(kind, id, sound, loop, rate, pan, gain) {
      return {
        kind: kind, id: id, sound: sound, loop: loop, rate: rate, pan: pan, gain: gain,
        offset: 0, source: null, startedAt: 0, state: 'waiting'
      };
    },

    fileOf: function(v) {
      return MakeoverAudio.sounds[v.sound].path;
    },

    // Seconds into its sound the voice has got to.
    position: function(v) {
      if (!v.source) return v.offset;
      var duration = v.source.buffer.duration;
      var at = v.offset + (MakeoverAudio.context.currentTime - v.startedAt) * v.rate;
      return v.loop ? at % duration : Math.min(at, duration);
    },

    // A new source from where the voice has got to; it waits while its sound is being decoded.
    start: function(v) {
      var self = MakeoverAudio, context = self.context;
      var buffer = self.sounds[v.sound].buffer;
      if (!buffer) {
        v.state = 'waiting';
        return;
      }
      if (!v.loop && v.offset >= buffer.duration) {
        self.finish(v, 'end');
        return;
      }
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = v.loop;
      source.playbackRate.value = v.rate;
      var panner = context.createStereoPanner();
      panner.pan.value = v.pan;
      var gain = context.createGain();
      gain.gain.value = v.gain;
      source.connect(panner);
      panner.connect(gain);
      gain.connect(context.destination);
      source.onended = function() {
        if (v.source === source) self.finish(v, 'end');
      };
      source.start(0, v.offset);
      v.source = source;
      v.startedAt = context.currentTime;
      v.state = 'playing';
      self.record({op: 'start', kind: v.kind, id: v.id, file: self.fileOf(v), offset: v.offset});
    },

    // Ends the voice's source, keeping how far it had got.
    halt: function(v) {
      var source = v.source;
      if (!source) return;
      v.offset = MakeoverAudio.position(v);
      v.source = null;
      source.onended = null;
      source.stop();
      source.disconnect();
    },

    finish: function(v, op) {
      var self = MakeoverAudio;
      self.halt(v);
      v.state = 'done';
      if (v.kind === 'effect' && self.effects[v.id] === v) delete self.effects[v.id];
      if (v.kind === 'music' && self.music === v) self.music = null;
      self.record({op: op, kind: v.kind, id: v.id, file: self.fileOf(v)});
    },

    pause: function(v) {
      if (v.state !== 'playing' && v.state !== 'waiting') return;
      MakeoverAudio.halt(v);
      v.state = 'paused';
      MakeoverAudio.record({op: 'pause', kind: v.kind, id: v.id, file: MakeoverAudio.fileOf(v)});
    },

    resume: function(v) {
      if (v.state !== 'paused') return;
      MakeoverAudio.record({op: 'resume', kind: v.kind, id: v.id, file: MakeoverAudio.fileOf(v)});
      MakeoverAudio.start(v);
    },

    play: function(v) {
      var self = MakeoverAudio;
      self.record({op: 'play', kind: v.kind, id: v.id, file: self.fileOf(v), loop: v.loop});
      if (!self.sounds[v.sound].failed) self.start(v);
    },

    voices: function() {
      var self = MakeoverAudio, all = [];
      for (var id in self.effects) all.push(self.effects[id]);
      return all;
    }
  },

  makeover_audio_open__deps: ['$MakeoverAudio'],
  makeover_audio_open: function(owner) {
    var self = MakeoverAudio;
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    self.owner = owner;
    self.sounds = [];
    self.effects = {};
    self.music = null;
    if (!AudioContextClass) {
      err('sound: this browser has no Web Audio; the game plays silently');
      return;
    }
    var context = new AudioContextClass();
    self.context = context;
    Module['audioContext'] = context;
    // Browsers start a page's sound only in answer to the user; any gesture will do, and one
    // comes again if the browser suspends the context later.
    self.unlock = function() {
      if (context.state === 'suspended') context.resume();
    };
    self.gestures.forEach(function(name) {
      window.addEventListener(name, self.unlock, true);
    });
    context.onstatechange = function() {
      self.record({op: 'context', state: context.state});
    };
    self.record({op: 'context', state: context.state});
  },

  makeover_audio_close__deps: ['$MakeoverAudio'],
  makeover_audio_close: function() {
    var self = MakeoverAudio, context = self.context;
    if (!context) return;
    self.gestures.forEach(function(name) {
      window.removeEventListener(name, self.unlock, true);
    });
    self.voices().forEach(function(v) {
      self.halt(v);
    });
    if (self.music) self.halt(self.music);
    self.context = null;
    self.effects = {};
    self.music = null;
    context.close();
  },

  makeover_audio_decode__deps: ['$MakeoverAudio'],
  makeover_audio_decode: function(sound, path, bytes, size) {
    var self = MakeoverAudio, context = self.context;
    var entry = {path: UTF8ToString(path), buffer: null, failed: false};
    self.sounds[sound] = entry;
    if (!context) return;
    // The copy is the browser's to keep: decoding detaches it.
    var data = HEAPU8.slice(bytes, bytes + size).buffer;
    context.decodeAudioData(data).then(function(buffer) {
      if (self.context !== context) return;
      entry.buffer = buffer;
      self.record({op: 'decoded', file: entry.path, seconds: buffer.duration});
      var waiting = self.voices();
      if (self.music) waiting.push(self.music);
      waiting.forEach(function(v) {
        if (v.sound === sound && v.state === 'waiting') self.start(v);
      });
    }, function(error) {
      if (self.context !== context) return;
      entry.failed = true;
      self.record({op: 'undecodable', file: entry.path, why: String(error && error.message)});
      var waiting = self.voices();
      if (self.music) waiting.push(self.music);
      waiting.forEach(function(v) {
        if (v.sound === sound) self.finish(v, 'stop');
      });
      _makeover_web_audio_undecodable(self.owner, sound);
    });
  },

  makeover_audio_play_music__deps: ['$MakeoverAudio'],
  makeover_audio_play_music: function(sound, loop) {
    var self = MakeoverAudio;
    if (!self.context) return;
    if (self.music) self.finish(self.music, 'stop');
    self.music = self.voice('music', 0, sound, !!loop, 1, 0, 1);
    self.play(self.music);
  },

  makeover_audio_pause_music__deps: ['$MakeoverAudio'],
  makeover_audio_pause_music: function() {
    if (MakeoverAudio.music) MakeoverAudio.pause(MakeoverAudio.music);
  },

  makeover_audio_resume_music__deps: ['$MakeoverAudio'],
  makeover_audio_resume_music: function() {
    if (MakeoverAudio.music) MakeoverAudio.resume(MakeoverAudio.music);
  },

  makeover_audio_stop_music__deps: ['$MakeoverAudio'],
  makeover_audio_stop_music: function() {
    if (MakeoverAudio.music) MakeoverAudio.finish(MakeoverAudio.music, 'stop');
  },

  makeover_audio_play_effect__deps: ['$MakeoverAudio'],
  makeover_audio_play_effect: function(id, sound, loop, rate, pan, gain) {
    var self = MakeoverAudio;
    if (!self.context) return;
    var v = self.voice('effect', id, sound, !!loop, rate, pan, gain);
    self.effects[id] = v;
    self.play(v);
  },

  makeover_audio_stop_effect__deps: ['$MakeoverAudio'],
  makeover_audio_stop_effect: function(id) {
    var v = MakeoverAudio.effects[id];
    if (v) MakeoverAudio.finish(v, 'stop');
  },

  makeover_audio_pause_effects__deps: ['$MakeoverAudio'],
  makeover_audio_pause_effects: function() {
    MakeoverAudio.voices().forEach(MakeoverAudio.pause);
  },

  makeover_audio_resume_effects__deps: ['$MakeoverAudio'],
  makeover_audio_resume_effects: function() {
    MakeoverAudio.voices().forEach(MakeoverAudio.resume);
  },

  makeover_audio_stop_effects__deps: ['$MakeoverAudio'],
  makeover_audio_stop_effects: function() {
    MakeoverAudio.voices().forEach(function(v) {
      MakeoverAudio.finish(v, 'stop');
    });
  }
};

mergeInto(LibraryManager.library, LibraryMakeoverAudio);
