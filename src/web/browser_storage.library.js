// The page's half of web::BrowserSaveSync: copies /saves (an IDBFS mount, see
// browser_storage.pre.js) to IndexedDB after the game's commits. One copy runs at a time; commits
// made while it runs are taken by the next one, started as soon as it ends. The page being hidden
// or left starts one too, as the browser may end it unseen afterwards.
var LibraryQuarterturnStorage = {
  $QuarterturnStorage__deps: ['$FS'],
  $QuarterturnStorage: {
    // A copy the browser has not answered by then counts as refused. Emscripten's IDBFS loses
    // some of IndexedDB's errors and never calls back; a full quota is one of them.
    ANSWER_MS: 10000,
    watching: false,
    committed: 0,   // commits the game made
    persisted: 0,   // commits known to be in IndexedDB
    copying: false,
    again: false,   // a copy is wanted once the running one ends
    refusals: 0,
    reason: '',     // the latest refusal in the player's words
    detail: '',     // and in the browser's, for the page record

    refuse: function(reason, detail) {
      var S = QuarterturnStorage;
      S.refusals++;
      S.reason = reason;
      S.detail = detail || '';
    },

    // A refusal as the browser's error gives it; the words are the pre-js's, shared with the load.
    refuseFor: function(error) {
      var words = Module['quarterturnSaves'];
      QuarterturnStorage.refuse(words.reasonOf(error), words.detailOf(error));
    },

    // The browser gave no answer: a full storage is the likely cause when the browser says so.
    unanswered: function() {
      var S = QuarterturnStorage;
      var said = "no answer from IndexedDB in " + S.ANSWER_MS + " ms";
      if (typeof navigator === 'undefined' || !navigator.storage || !navigator.storage.estimate) {
        S.refuse("its storage does not answer", said);
        return;
      }
      navigator.storage.estimate().then(function(estimate) {
        var full = estimate.quota && estimate.usage >= 0.95 * estimate.quota;
        S.refuse(full ? "its storage is full" : "its storage does not answer", said);
      }, function() {
        S.refuse("its storage does not answer", said);
      });
    },

    persist: function() {
      var S = QuarterturnStorage;
      if (!S.watching) return;
      if (S.copying) {
        S.again = true;
        return;
      }
      // Without the load, a copy would put this session's saves over the player's progress.
      var saves = Module['quarterturnSaves'];
      if (!saves || !saves.loaded) return;
      S.copying = true;
      S.again = false;
      var upTo = S.committed;
      var answered = false;  // a late answer of a copy given up on is not heard
      var finish = function(error) {
        if (answered) return;
        answered = true;
        clearTimeout(timer);
        S.copying = false;
        if (error) {
          S.refuseFor(error);
        } else {
          S.persisted = Math.max(S.persisted, upTo);
          if (S.persisted >= S.committed) S.reason = S.detail = '';
        }
        if (S.again || (!error && S.committed > S.persisted)) S.persist();
      };
      var timer = setTimeout(function() {
        if (answered) return;
        answered = true;
        S.copying = false;
        S.unanswered();
        if (S.again) S.persist();
      }, S.ANSWER_MS);
      try {
        FS.syncfs(false, finish);
      } catch (error) {
        finish(error);
      }
    },
  },

  quarterturn_storage_watch__deps: ['$QuarterturnStorage'],
  quarterturn_storage_watch: function(committed) {
    var S = QuarterturnStorage;
    S.committed = committed;
    if (!S.watching) {
      S.watching = true;
      var saves = Module['quarterturnSaves'];
      if (saves && saves.reason) S.refuse(saves.reason, saves.detail);
      var leaving = function() {
        S.persist();
      };
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') leaving();
      });
      window.addEventListener('pagehide', leaving);
    }
    if (S.committed > S.persisted) S.persist();
  },

  quarterturn_storage_committed__deps: ['$QuarterturnStorage'],
  quarterturn_storage_committed: function(committed) {
    var S = QuarterturnStorage;
    S.committed = committed;
    S.persist();
  },

  quarterturn_storage_persisted__deps: ['$QuarterturnStorage'],
  quarterturn_storage_persisted: function() {
    return QuarterturnStorage.persisted;
  },

  quarterturn_storage_refusals__deps: ['$QuarterturnStorage'],
  quarterturn_storage_refusals: function() {
    return QuarterturnStorage.refusals;
  },

  quarterturn_storage_reason__deps: ['$QuarterturnStorage'],
  quarterturn_storage_reason: function(text, size) {
    var reason = QuarterturnStorage.reason;
    stringToUTF8(reason, text, size);
    return lengthBytesUTF8(reason);
  },

  quarterturn_storage_refusal__deps: ['$QuarterturnStorage'],
  quarterturn_storage_refusal: function(text, size) {
    var S = QuarterturnStorage;
    var said = S.reason && S.detail ? S.reason + ': ' + S.detail : S.reason;
    stringToUTF8(said, text, size);
    return lengthBytesUTF8(said);
  },
};

mergeInto(LibraryManager.library, LibraryQuarterturnStorage);
