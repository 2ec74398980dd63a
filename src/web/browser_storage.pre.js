// The saves live in /saves, an IDBFS mount: a folder in memory that Emscripten copies to and from
// the browser's IndexedDB. Before main runs it is filled from IndexedDB, so the game opens the
// database as it was left; browser_storage.library.js copies it back after the game's commits.
// A browser that refuses its storage leaves /saves as a plain folder in memory: the game plays on,
// and Module.quarterturnSaves says why for the game to tell the player.
Module['quarterturnSaves'] = {
  mounted: false,
  loaded: false,
  reason: '',  // why the browser refused, in the player's words
  detail: '',  // and in the browser's, for the page record

  // The player's words for an error of the browser's storage.
  reasonOf: function(error) {
    var name = error && error.name;
    if (name === 'QuotaExceededError') return "its storage is full";
    if (name === 'TimeoutError') return "its storage does not answer";
    if (name === 'InvalidStateError' || name === 'SecurityError' ||
        typeof indexedDB === 'undefined') {
      return "its storage is turned off, as in a private window";
    }
    return "its storage failed";
  },
  detailOf: function(error) {
    if (!error) return '';
    if (error.name || error.message) return (error.name || 'Error') + ': ' + (error.message || '');
    return String(error);
  },
};
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function() {
  var FOLDER = '/saves';
  // A load the browser has not answered by then is given up on, so the game still starts.
  var ANSWER_MS = 10000;
  var saves = Module['quarterturnSaves'];
  var refuse = function(error) {
    saves.reason = saves.reasonOf(error);
    saves.detail = saves.detailOf(error);
  };
  FS.mkdir(FOLDER);
  if (typeof indexedDB === 'undefined') {
    refuse({name: 'InvalidStateError', message: 'the page has no IndexedDB'});
    return;
  }
  try {
    FS.mount(IDBFS, {}, FOLDER);
  } catch (error) {
    refuse(error);
    return;
  }
  saves.mounted = true;

  // A load given up on must not land later, over the database the game has opened by then.
  var givenUp = false;
  var reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function(src, dst, callback) {
    if (givenUp && dst && dst.type === 'local') return callback(new Error('the load was given up'));
    return reconcile(src, dst, callback);
  };

  var dependency = 'quarterturn-saves';
  addRunDependency(dependency);
  var done = false;
  var finish = function(error) {
    if (done) return;
    done = true;
    clearTimeout(timer);
    if (error) {
      refuse(error);
    } else {
      saves.loaded = true;
    }
    removeRunDependency(dependency);
  };
  var timer = setTimeout(function() {
    givenUp = true;
    finish({name: 'TimeoutError', message: 'no answer from IndexedDB in ' + ANSWER_MS + ' ms'});
  }, ANSWER_MS);
  try {
    FS.syncfs(true, finish);
  } catch (error) {
    finish(error);
  }
});
