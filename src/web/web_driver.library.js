// What the page's driver (web_driver.cpp) asks of the page.
mergeInto(LibraryManager.library, {
  // The page reads what the game is doing from window.quarterturn (see web/page).
  quarterturn_publish: function(json) {
    window.quarterturn = JSON.parse(UTF8ToString(json));
  },
  // The safe area's insets in CSS pixels (left, bottom, right, top), as the page's CSS
  // env(safe-area-inset-*) gives them, when the page offers them.
  quarterturn_safe_area: function(insets) {
    var area = (typeof quarterturnSafeArea === 'function') ? quarterturnSafeArea() : null;
    var values = area ? [area.left, area.bottom, area.right, area.top] : [0, 0, 0, 0];
    for (var i = 0; i < 4; ++i) HEAPF64[(insets >> 3) + i] = +values[i] || 0;
  },
  // Where the canvas's top left is in the viewport, in CSS pixels.
  quarterturn_canvas_offset: function(at) {
    var box = Module.canvas.getBoundingClientRect();
    HEAPF64[at >> 3] = box.left;
    HEAPF64[(at >> 3) + 1] = box.top;
  },
});
