// The page's half of the browser host (embed/web/main.cpp), linked with --js-library: touches
// and the mouse as the game's one finger, the browser's back as the back key (once full screen
// is left), and word to the page (page.js) when the game is on screen or cannot start.
//
// Input is read from pointer events, which carry fractions of a pixel (html5.h's touch and mouse
// events round them away) and cover touch and mouse alike. The game follows one pointer at a
// time, the first to go down; the canvas captures it, so that its moves and its release reach
// the game even outside the canvas. Each event delivered counts in Module.inputEvents.
var LibraryMakeoverPage = {
  makeover_page_listen: function() {
    var canvas = Module['canvas'] || document.getElementById('canvas');
    var followed = null;
    var phases = {down: 0, move: 1, up: 2, cancel: 3};
    Module['inputEvents'] = 0;

    var deliver = function(phase, e) {
      var box = canvas.getBoundingClientRect();
      var x = (e.clientX - box.left) * canvas.width / box.width;
      var y = (e.clientY - box.top) * canvas.height / box.height;
      _makeover_web_touch(phase, x, y);
      Module['inputEvents']++;
    };
    canvas.addEventListener('pointerdown', function(e) {
      if (followed !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      followed = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
      Module['backFromHistory'] = false;
      deliver(phases.down, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', function(e) {
      if (e.pointerId !== followed) return;
      deliver(phases.move, e);
      e.preventDefault();
    });
    var finish = function(phase) {
      return function(e) {
        if (e.pointerId !== followed) return;
        followed = null;
        deliver(phase, e);
      };
    };
    canvas.addEventListener('pointerup', finish(phases.up));
    canvas.addEventListener('pointercancel', finish(phases.cancel));
    // Capture lost without a release (the canvas left the page, say) ends the touch as cancelled.
    canvas.addEventListener('lostpointercapture', finish(phases.cancel));
    canvas.addEventListener('contextmenu', function(e) {
      e.preventDefault();
    });

    // The browser's back is the back key. The page keeps one history entry of its own on top,
    // put back each time it is used, so that back stays with the game; the page leaves only when
    // the game itself says so (page.js, on "BackButtonClicked").
    var mine = function() {
      return history.state && history.state['makeover'];
    };
    if (!mine()) history.pushState({makeover: 'game'}, '');
    window.addEventListener('popstate', function() {
      if (mine()) return;
      history.pushState({makeover: 'game'}, '');
      // In full screen the back key first leaves full screen, and only then reaches the game.
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(function() {});
        return;
      }
      Module['backFromHistory'] = true;
      _makeover_web_back();
    });
    window.addEventListener('keyup', function(e) {
      if (e.key === 'Escape') Module['backFromHistory'] = false;
    }, true);
  },

  makeover_page_shown: function(milliseconds) {
    if (Module['onShown']) Module['onShown'](milliseconds);
  },

  makeover_page_failed: function(why) {
    var text = UTF8ToString(why);
    err(text);
    if (Module['onFailed']) Module['onFailed'](text);
  }
};

mergeInto(LibraryManager.library, LibraryMakeoverPage);
