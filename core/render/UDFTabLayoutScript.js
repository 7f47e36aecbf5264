// How a tab reaches its stop on a page, for the print page and the editor page alike (see
// UDFTabLayoutScript.h): udfLayoutTabs(paragraphs, rules) lays out the tabs of every `p.udf-p`
// given at once. A plain script, as the print page runs it; the editor page's build takes the
// function from here. The distances and stop codes are the model's, handed in by whoever calls it
// (`rules`: UDFTabLayoutScript::rules()), so that the page lays tabs out by the numbers our DOCX and
// RTF give a word processor.
/* exported udfLayoutTabs */
function udfLayoutTabs(paragraphs, rules) {
  var k = 0.75, work = [], DEFAULT_INTERVAL = rules.defaultInterval, STEP_WITHOUT_STOPS = rules.stepWithoutStops;
  var STEP_CENTRED_OR_RIGHT = rules.stepCentredOrRight;
  var RIGHT = rules.right, CENTRE = rules.centre, DECIMAL = rules.decimal;
  // A long tab set (court files carry hundreds of stops) costs more to read than to lay out
  // a paragraph: each distinct set is read once and kept, a bounded number of them.
  var kept = udfLayoutTabs.stopSets || (udfLayoutTabs.stopSets = new Map());
  // A paragraph without a tab set (no attribute) has the default stops, counted from its left
  // edge; in one with a set, a tab that finds no stop after it (the court's editor writes
  // TabSet="") moves a few points on, as that editor does, so that a label line's value
  // stands beside its label however many tabs lead to it.
  var noTabSet = [];
  function stopsOf(p) {
    var text = p.getAttribute('data-udf-tab-set');
    if (text === null) return noTabSet;
    var stops = kept.get(text);
    if (stops) return stops;
    stops = text.split(',').map(function (piece) {
      var parts = piece.split(':').filter(function (part) { return part !== ''; });
      var kind = parts.length > 1 ? parseInt(parts[1], 10) : 0;
      return { at: parts.length ? Number(parts[0]) : NaN, kind: isNaN(kind) ? 0 : kind };
    }).filter(function (stop) { return isFinite(stop.at) && stop.at >= 0; })
      .sort(function (a, b) { return a.at - b.at; });
    if (kept.size >= 512) kept.clear();
    kept.set(text, stops);
    return stops;
  }
  // A centred or right-aligned paragraph moves each tab a few points on whatever its stops,
  // as the court's editor does: a signature line led by tabs stays on its line.
  function nextStop(w, x) {
    if (w.centredOrRight) return { at: x + STEP_CENTRED_OR_RIGHT, kind: 0 };
    if (w.stops === noTabSet)
      return { at: (Math.floor((x + 0.01) / DEFAULT_INTERVAL) + 1) * DEFAULT_INTERVAL, kind: 0 };
    for (var i = 0; i < w.stops.length; ++i) if (w.stops[i].at > x + 0.01) return w.stops[i];
    return { at: x + STEP_WITHOUT_STOPS, kind: 0 };
  }
  function cutAtSeparator(range) {
    var walker = document.createTreeWalker(range.commonAncestorContainer, NodeFilter.SHOW_TEXT);
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      if (!range.intersectsNode(node)) continue;
      var from = node === range.startContainer ? range.startOffset : 0;
      var at = node.data.slice(from).indexOf(',');
      if (at >= 0) { range.setEnd(node, from + at); return; }
    }
  }
  // How far the text after tab n reaches on the tab's line, in pixels of the page. Text of it
  // that went to a later line (the box's old width pushed it there) marks the paragraph to be
  // laid out afresh: measured on one line only, it would keep the width that wrapped it.
  function following(w, n, decimal) {
    var range = document.createRange();
    range.setStartAfter(w.tabs[n]);
    if (n + 1 < w.tabs.length) range.setEndBefore(w.tabs[n + 1]);
    else range.setEnd(w.p, w.p.childNodes.length);
    if (decimal) cutAtSeparator(range);
    var line = w.tabs[n].getBoundingClientRect(), right = line.right, rects = range.getClientRects();
    var mid = (line.top + line.bottom) / 2;
    for (var i = 0; i < rects.length; ++i) {
      var r = rects[i];
      if (r.width > 0 && r.top <= mid && r.bottom >= mid) right = Math.max(right, r.right);
      else if (r.width > 0 && r.top > mid) w.wrapped = true;
    }
    return right - line.right;
  }
  // The width of tab n, in points, standing at x points. No tab reaches past the line's end:
  // a stop beyond it (a form's stop on its text width that rounding puts a hair past, or one
  // far past) stands at the end, and the text after a right, centre or decimal stop ends
  // there at the latest, as word processors print it. The end is read in pixels, a hundredth
  // of a point off the width in points.
  function widthOf(w, n, x) {
    var stop = nextStop(w, x), at = Math.min(stop.at, w.end);
    if (stop.kind !== RIGHT && stop.kind !== CENTRE && stop.kind !== DECIMAL) return at - x;
    var after = following(w, n, false) / w.scale * k;
    var placed = stop.kind === DECIMAL ? following(w, n, true) / w.scale * k : stop.kind === CENTRE ? after / 2 : after;
    return Math.min(at - placed, w.end - after) - x;
  }
  // A box shown inline is a character whose spacing makes up the rest of the width.
  function reset(tab) {
    if (getComputedStyle(tab).display === 'inline') tab.style.letterSpacing = '0px';
    else tab.style.width = '0px';
  }
  // One round per tab position over every paragraph at once. A width that is already right
  // is left alone, so that a round writes, and the next read lays the page out, only where
  // something moved. The paragraphs in which a width changed.
  function pass(items, fresh) {
    var moved = [];
    items.forEach(function (w) { w.moved = false; w.wrapped = false; });
    if (fresh) items.forEach(function (w) { for (var t = 0; t < w.tabs.length; ++t) reset(w.tabs[t]); });
    for (var round = 0, work = items; work.length; ++round) {
      work = work.filter(function (w) { return round < w.tabs.length; });
      var widths = work.map(function (w) {
        var box = w.p.getBoundingClientRect(), tab = w.tabs[round].getBoundingClientRect();
        var scale = w.scale;
        var x = (tab.left - box.left) / scale * k;
        var inline = getComputedStyle(w.tabs[round]).display === 'inline';
        w.now = tab.width / scale;
        w.natural = inline ? w.now - (parseFloat(w.tabs[round].style.letterSpacing) || 0) : null;
        return Math.max(widthOf(w, round, x), 0) / k;
      });
      work.forEach(function (w, i) {
        if (Math.abs(widths[i] - w.now) < 0.05) return;
        setWidth(w.tabs[round], w.natural, widths[i]);
        if (!w.moved) { w.moved = true; moved.push(w); }
      });
    }
    items.forEach(function (w) { if (w.wrapped && !w.moved) { w.moved = true; moved.push(w); } });
    return moved;
  }
  function setWidth(tab, natural, width) {
    if (natural === null) tab.style.width = width + 'px';
    else tab.style.letterSpacing = (width - natural) + 'px';
  }
  for (var i = 0; i < paragraphs.length; ++i) {
    var tabs = paragraphs[i].querySelectorAll('span.udf-tab');
    if (tabs.length) work.push({ p: paragraphs[i], tabs: tabs, stops: stopsOf(paragraphs[i]) });
  }
  // Whether the paragraph's content stands on more than one line: there, where its lines
  // break depends on the widths its tabs had (a wide box takes the word before it along to
  // the next line, where one without width leaves it on its line), so it is laid out as on
  // paper, from boxes without width.
  function wraps(p) {
    var range = document.createRange();
    range.selectNodeContents(p);
    var rects = range.getClientRects(), first = null;
    for (var i = 0; i < rects.length; ++i) {
      var r = rects[i];
      if (r.width <= 0 && r.height <= 0) continue;
      if (first === null) first = r;
      else if (r.top > (first.top + first.bottom) / 2) return true;
    }
    return false;
  }
  // In a left-aligned paragraph of one line a tab stands where the text and the tabs before
  // it put it, whatever the widths after it: each is measured with the later widths as they
  // were, and after an edit most are still right, so that a key costs a layout only for what
  // moved. One whose widths still move in a second pass (a box or the text after it wrapped
  // with its old width), one of several lines and any paragraph aligned otherwise, where a
  // tab's own width moves the line, is laid out afresh from boxes without width, one tab
  // after the other.
  var steady = [], afresh = [];
  work.forEach(function (w) {
    var style = getComputedStyle(w.p);
    // The page's zoom: the laid-out width against the unrounded width of the paragraph's box
    // (offsetWidth is rounded to a whole pixel, which moved right stops by a fraction of one).
    w.scale = w.p.getBoundingClientRect().width / parseFloat(style.width);
    if (!isFinite(w.scale) || w.scale <= 0) w.scale = 1;
    // Where the paragraph's lines end, in points from its left edge, as the stops count.
    w.end = (parseFloat(style.width) - (parseFloat(style.paddingRight) || 0) -
             (parseFloat(style.borderRightWidth) || 0)) * k;
    var left = (style.textAlign === 'left' || style.textAlign === 'start') && style.direction !== 'rtl';
    w.centredOrRight = style.textAlign === 'center' || style.textAlign === 'right';
    (left && !wraps(w.p) ? steady : afresh).push(w);
  });
  var moved = pass(steady, false);
  if (moved.length) moved = pass(moved, false);
  pass(afresh.concat(moved), true);
}
