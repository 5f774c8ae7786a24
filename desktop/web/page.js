// The page's side of the program, run before it (emcc --pre-js): the URL as
// the command line, the writable folder /data kept in IndexedDB, the
// browser's audio and the tab's visibility, and window.crustling for tests
// and demos.
(function () {
  'use strict';
  var page = window.crustling || (window.crustling = {});
  var started = false;  // the program's functions can be called
  var work = [];        // milliseconds of each frame, until frameWork() takes them

  page.ready = false;
  page.ended = false;
  page.exitCode = null;
  page.synced = 0;
  page.storage = null;

  // ?autoplay=1&speed=X&seed=N&script=FILE&verbose=1, as the desktop's options.
  var params = new URLSearchParams(window.location.search);
  var args = [];
  var script = params.get('script');
  var scriptPath = script ? '/scripts/' + script.replace(/^.*\//, '') : '';
  if (params.get('autoplay') === '1') args.push('--autoplay');
  if (params.has('speed')) args.push('--autoplay-speed', params.get('speed'));
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (script) args.push('--script', scriptPath);
  if (params.get('verbose') === '1') args.push('--verbose');
  Module.arguments = args;

  function call(name) {
    if (!started) return null;
    return Module['_crustling_' + name].apply(null, Array.prototype.slice.call(arguments, 1));
  }
  Object.defineProperty(page, 'frames', { get: function () { return call('frames') || 0; } });
  Object.defineProperty(page, 'uploads', { get: function () { return call('uploads') || 0; } });
  page.scene = function () { return started ? UTF8ToString(call('scene')) : ''; };
  page.dump = function () { return started ? UTF8ToString(call('dump')) : ''; };
  page.frameWork = function () {
    var taken = work;
    work = [];
    return taken;
  };

  // What the program tells the page (page_link.cpp).
  Module.crustlingPage = {
    ready: function () { page.ready = true; },
    ended: function (code) { page.ended = true; page.exitCode = code; },
    work: function (ms) {
      // Nobody asking: keep the last few minutes.
      if (work.length >= 20000) work.splice(0, 10000);
      work.push(ms);
    },
    save: save
  };
  Module.onRuntimeInitialized = function () { started = true; };

  // The writable folder: IndexedDB through IDBFS, loaded before the game
  // starts and saved whole after each write. Without storage the game plays
  // on with the folder in memory, and says so once.
  var saving = false, saveAgain = false, warned = false;

  function noStorage(why) {
    if (warned) return;
    warned = true;
    console.warn('crustling: the browser keeps no progress (' + why + '); the game plays on, ' +
                 'and what it saves lasts until the page is closed');
  }

  function save() {
    if (page.storage !== 'ok') return;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (!err) page.synced++;
      // A file changed while saving may fail the save: the next one has it.
      else if (!saveAgain) noStorage('storage full or refused: ' + err);
      if (saveAgain) {
        saveAgain = false;
        save();
      }
    });
  }

  function loadFolder() {
    FS.mkdir('/data');
    try {
      if (!window.indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, '/data');
    } catch (e) {
      page.storage = 'unavailable';
      noStorage(e.message || String(e));
      return;
    }
    addRunDependency('crustling-data');
    FS.syncfs(true, function (err) {
      page.storage = err ? 'unavailable' : 'ok';
      if (err) noStorage(String(err));
      removeRunDependency('crustling-data');
    });
  }

  // A script named by the URL is fetched from beside the page.
  function loadScript() {
    if (!script) return;
    addRunDependency('crustling-script');
    fetch(script).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.text();
    }).then(function (text) {
      FS.mkdirTree('/scripts');
      FS.writeFile(scriptPath, text);
    }).catch(function (e) {
      console.error('crustling: cannot fetch the script ' + script + ': ' + e.message);
    }).finally(function () {
      removeRunDependency('crustling-script');
    });
  }

  Module.preRun = [].concat(Module.preRun || [], loadFolder, loadScript);

  // For tests: files of the writable folder by name, as text.
  page.readFile = function (path) {
    try {
      return FS.readFile('/data/' + path, { encoding: 'utf8' });
    } catch (e) {
      return null;
    }
  };
  page.writeFile = function (path, text) {
    var target = '/data/' + path, temp = target + '.tmp-page';
    FS.writeFile(temp, text);
    FS.rename(temp, target);
    save();
  };

  // Browsers start sound only after a touch or a key.
  function audio() { return Module.SDL2 && Module.SDL2.audioContext; }
  function resumeAudio() {
    var context = audio();
    if (context && context.state === 'suspended' && !document.hidden) context.resume();
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });

  // A hidden tab is the desktop's minimised window: the game pauses, the sound stops.
  document.addEventListener('visibilitychange', function () {
    call('hidden', document.hidden ? 1 : 0);
    var context = audio();
    if (context && document.hidden && context.state === 'running') context.suspend();
    if (!document.hidden) resumeAudio();
  });

  // F11 asks the browser for full screen from the key's own handler, the only place it may.
  document.addEventListener('keydown', function (e) {
    if (e.key !== 'F11' || e.repeat) return;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (page.fullscreen) page.fullscreen();
  }, true);
})();
