(function () {
  'use strict';

  // Written by the shell: the document's default family (a JSON literal) and size in points.
  var DEFAULT_FAMILY = __VELKUDF_DEFAULT_FAMILY__;
  var DEFAULT_SIZE = __VELKUDF_DEFAULT_SIZE__;

  var ZONE_IDS = { 'udf-body-zone': true, 'udf-header-zone': true, 'udf-footer-zone': true };
  var LIST_INDENT_PT = 18;
  var MAX_INDENT_PT = 240;
  var MIN_IMAGE_PT = 40;
  var MAX_IMAGE_PT = 500;
  var BORDER_ON = '0.75pt solid #000000';
  var DEFAULT_FIELD_NAME = 'Alan';
  var BULLET_GLYPHS = {
    BULLET_TYPE_ELLIPSE: '\u2022',
    BULLET_TYPE_RECTANGLE: '\u25AA',
    BULLET_TYPE_ARROW: '\u27A4',
    BULLET_TYPE_DIAMOND: '\u25C6',
    BULLET_TYPE_DIAMOND_2: '\u25CA',
    BULLET_TYPE_TRIANGLE: '\u25B8',
    BULLET_TYPE_RECTANGLE_D: '\u25AB'
  };

  var dirtyTimer = null;
  var selectionTimer = null;
  var selectedImage = null;

  function bodyZone() { return document.getElementById('udf-body-zone'); }

  // ---- Tabs -----------------------------------------------------------------------------
  // Tabs stand at their paragraph's stops as on paper: the shell writes in the print page's
  // layout function (udfLayoutTabs). A paragraph is laid out when it first comes near the
  // screen and again after every change inside it, never the whole body at once: reading
  // positions lays the paragraph out, which a long body's skipped groups would otherwise spare.
  __VELKUDF_TAB_LAYOUT__

  var TAB_SELECTOR = 'span.udf-tab';
  var tabParagraphsPending = new Set();

  function isTabBox(node) {
    return node !== null && node.nodeType === 1 && node.tagName === 'SPAN' && node.classList.contains('udf-tab');
  }

  // The layout's own writes change nothing of the document.
  function isTabWidthChange(record) {
    return record.type === 'attributes' && record.attributeName === 'style' && isTabBox(record.target);
  }

  function tabParagraphsIn(node, into) {
    if (node.nodeType !== 1) {
      return;
    }
    if (node.tagName === 'P' && node.classList.contains('udf-p')) {
      into.add(node);
      return;
    }
    var found = node.querySelectorAll('p.udf-p');
    for (var i = 0; i < found.length; i++) {
      into.add(found[i]);
    }
  }

  function layOutPendingTabs() {
    var paragraphs = [];
    tabParagraphsPending.forEach(function (p) {
      if (p.isConnected && p.querySelector(TAB_SELECTOR) !== null) {
        paragraphs.push(p);
      }
    });
    tabParagraphsPending.clear();
    if (paragraphs.length) {
      udfLayoutTabs(paragraphs);
    }
  }

  // How a tab goes in through the engine's HTML insertion: a span with a style of its own,
  // which the engine keeps as a span (see insertTabBox), holding the box's en space.
  var INSERTED_TAB_MARKUP = '<span style="letter-spacing:0px">\u2002</span>';

  // The spans that may be boxes: those of the class and those styled as an inserted one.
  var BOX_CANDIDATES = 'span.udf-tab, span[style*="letter-spacing"]';

  function isInsertedTab(span) {
    return span.style.letterSpacing === '0px' && span.textContent === '\u2002' && !span.classList.contains('udf-tab');
  }

  // The engine's redo of an inserted box puts it back without its being one piece, with the
  // caret inside it, and its insertion of pasted tabs may drop their class: each is made a
  // whole box again and the caret put after it. A pasted tab that lost its mark of a tab
  // element is a tab character of the text around it.
  function keepTabBoxesWhole(node) {
    if (node.nodeType !== 1) {
      return;
    }
    var spans = Array.prototype.slice.call(node.querySelectorAll(BOX_CANDIDATES));
    if (node.matches(BOX_CANDIDATES)) {
      spans.push(node);
    }
    var boxes = spans.filter(function (span) { return isTabBox(span) || isInsertedTab(span); });
    boxes.forEach(function (box) {
      // Even a class a box has already would be written again, as a change of it.
      if (!box.classList.contains('udf-tab')) {
        box.classList.add('udf-tab');
      }
      if (box.getAttribute('contenteditable') !== 'false') {
        box.setAttribute('contenteditable', 'false');
        moveCaretOutOf(box);
      }
    });
  }

  function moveCaretOutOf(box) {
    var selection = window.getSelection();
    if (!selection || !selection.isCollapsed || selection.rangeCount === 0 || !box.contains(selection.anchorNode)) {
      return;
    }
    putCaretAfter(box, selection);
  }

  function putCaretAfter(node, selection) {
    var after = document.createRange();
    after.setStartAfter(node);
    after.collapse(true);
    selection.removeAllRanges();
    selection.addRange(after);
  }

  // The paragraphs a change touched: the one it happened in, and those it added. A group the
  // change added to the body (a long paste's) is laid out as it comes near the screen.
  function noteTabChanges(records) {
    for (var i = 0; i < records.length; i++) {
      var record = records[i];
      if (isTabWidthChange(record)) {
        continue;
      }
      var element = record.target.nodeType === 1 ? record.target : record.target.parentNode;
      var paragraph = element && element.closest ? element.closest('p.udf-p') : null;
      if (paragraph) {
        tabParagraphsPending.add(paragraph);
      }
      if (record.type === 'childList') {
        for (var a = 0; a < record.addedNodes.length; a++) {
          var added = record.addedNodes[a];
          if (isBlockGroup(added) && added.parentNode === bodyZone() && !isNearScreen(added)) {
            layOutTabsWhenNear(added);
          } else {
            tabParagraphsIn(added, tabParagraphsPending);
          }
          keepTabBoxesWhole(added);
        }
      }
    }
    // Laid out in the same task, before the engine paints the edit.
    if (tabParagraphsPending.size) {
      layOutPendingTabs();
    }
  }

  // As far around the screen as the groups whose tabs are laid out before they show.
  var NEAR_SCREEN_MARGIN = '100% 0px';
  var nearScreen = null;

  function layOutTabsWhenNear(group) {
    if (typeof IntersectionObserver === 'undefined') {
      tabParagraphsIn(group, tabParagraphsPending);
      return;
    }
    if (nearScreen === null) {
      nearScreen = new IntersectionObserver(function (entries) {
        entries.forEach(function (entry) {
          if (entry.isIntersecting) {
            nearScreen.unobserve(entry.target);
            tabParagraphsIn(entry.target, tabParagraphsPending);
          }
        });
        layOutPendingTabs();
      }, { rootMargin: NEAR_SCREEN_MARGIN });
    }
    nearScreen.observe(group);
  }

  // Whether `element` stands within a screen's height of the screen.
  function isNearScreen(element) {
    var box = element.getBoundingClientRect();
    var height = window.innerHeight;
    return box.bottom >= -height && box.top <= 2 * height;
  }

  function watchTabs() {
    var zones = Object.keys(ZONE_IDS).map(function (id) { return document.getElementById(id); })
      .filter(function (zone) { return zone !== null; });
    if (typeof MutationObserver !== 'undefined') {
      var observer = new MutationObserver(noteTabChanges);
      zones.forEach(function (zone) {
        observer.observe(zone, { childList: true, subtree: true, characterData: true, attributes: true });
      });
    }
    // A long body's groups are laid out as they come near the screen; everything else at once.
    zones.forEach(function (zone) {
      for (var node = zone.firstElementChild; node; node = node.nextElementSibling) {
        if (isBlockGroup(node)) {
          layOutTabsWhenNear(node);
        } else {
          tabParagraphsIn(node, tabParagraphsPending);
        }
      }
    });
    layOutPendingTabs();
  }

  // ---- Block groups ---------------------------------------------------------------------
  // After a real key the engine reads the editable text from the start of the body up to the
  // caret (for input methods); in a body of thousands of paragraphs that takes most of a
  // second per key. A long body's blocks are therefore held in groups that the engine skips
  // while they are off screen (content-visibility in the style sheet), which brings a key
  // back to about a frame. A group is only a holder: whatever reads or walks the body looks
  // through it, as if its blocks stood in the zone, and a block may stand in any group or in
  // none (the engine's editing splits, merges and empties groups as it likes).
  var BLOCK_GROUP_CLASS = 'udf-block-group';
  // Rendered even while off screen: for reading a skipped group's text, and for groups that
  // hold no block (a skipped group keeps the placeholder height of the blocks it held).
  var OPEN_GROUP_CLASS = 'udf-block-group-open';
  var BLOCKS_PER_GROUP = 100;

  function isBlockGroup(node) {
    return node.nodeType === 1 && node.tagName === 'DIV' && node.classList.contains(BLOCK_GROUP_CLASS);
  }

  // Visits the nodes of `container` in order, each group replaced by what it holds.
  function forEachBlockNode(container, visit) {
    for (var node = container.firstChild; node; node = node.nextSibling) {
      if (isBlockGroup(node)) {
        forEachBlockNode(node, visit);
      } else {
        visit(node);
      }
    }
  }

  // The block of `zone` that holds `node` (the node itself when it is one), looking through
  // groups; null for the zone itself, a group, or a node out of the zone.
  function blockIn(zone, node) {
    var path = [];
    while (node && node !== zone) {
      path.push(node);
      node = node.parentNode;
    }
    if (!node) {
      return null;
    }
    for (var i = path.length - 1; i >= 0; i--) {
      if (!isBlockGroup(path[i])) {
        return path[i];
      }
    }
    return null;
  }

  // Only these collapse: a no-break space between blocks is text of its own.
  var COLLAPSIBLE_ONLY = /^[ \t\n\r]*$/;

  // Comments, and the line feeds the renderer writes between blocks, add nothing to the text
  // when only blocks stand around them.
  function rendersNothingBetweenBlocks(node) {
    return node.nodeType === 8 || (node.nodeType === 3 && COLLAPSIBLE_ONLY.test(node.nodeValue));
  }

  function holdsBlocks(group) {
    for (var node = group.firstChild; node; node = node.nextSibling) {
      if (isBlockGroup(node) ? holdsBlocks(node) : !rendersNothingBetweenBlocks(node)) {
        return true;
      }
    }
    return false;
  }

  // Groups opened for a read stay open until the engine has laid them out in a frame: it
  // then remembers the height they have now, which the placeholder of a group changed while
  // skipped would otherwise lack.
  var groupsToClose = new Set();
  var groupsCloseScheduled = false;

  function scheduleGroupsClose() {
    if (groupsCloseScheduled || typeof requestAnimationFrame === 'undefined') {
      return;
    }
    groupsCloseScheduled = true;
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        groupsCloseScheduled = false;
        groupsToClose.forEach(function (group) {
          if (holdsBlocks(group)) {
            group.classList.remove(OPEN_GROUP_CLASS);
          }
        });
        groupsToClose.clear();
      });
    });
  }

  function openGroup(group) {
    if (!group.classList.contains(OPEN_GROUP_CLASS)) {
      group.classList.add(OPEN_GROUP_CLASS);
      groupsToClose.add(group);
      scheduleGroupsClose();
      return true;
    }
    return false;
  }

  // Opens the groups around `node`; whether one of them was closed.
  function openGroupsAround(node) {
    var opened = false;
    for (var up = node.parentNode; up && up.nodeType === 1 && isBlockGroup(up); up = up.parentNode) {
      opened = openGroup(up) || opened;
    }
    return opened;
  }

  // A group left without blocks is rendered, so that it takes no room; one that holds blocks
  // again is closed with the next batch.
  function settleGroupsOf(zone) {
    for (var node = zone.firstChild; node; node = node.nextSibling) {
      if (!isBlockGroup(node)) {
        continue;
      }
      if (!holdsBlocks(node)) {
        node.classList.add(OPEN_GROUP_CLASS);
      } else if (node.classList.contains(OPEN_GROUP_CLASS) && !groupsToClose.has(node)) {
        groupsToClose.add(node);
        scheduleGroupsClose();
      }
    }
  }

  function groupOf(node) {
    return node && node.parentNode && node.parentNode.nodeType === 1 && isBlockGroup(node.parentNode) ? node.parentNode : null;
  }

  // The block beside `block` in the zone, looking through groups and passing over empty ones
  // and the blank text between blocks; null at the zone's edge.
  function adjacentBlock(zone, block, forward) {
    var node = block;
    for (;;) {
      var candidate = forward ? node.nextSibling : node.previousSibling;
      while (candidate === null) {
        node = node.parentNode;
        if (!node || node === zone || !isBlockGroup(node)) {
          return null;
        }
        candidate = forward ? node.nextSibling : node.previousSibling;
      }
      while (isBlockGroup(candidate) && (forward ? candidate.firstChild : candidate.lastChild)) {
        candidate = forward ? candidate.firstChild : candidate.lastChild;
      }
      if (!isBlockGroup(candidate) && !rendersNothingBetweenBlocks(candidate)) {
        return candidate;
      }
      node = candidate;
    }
  }

  // The engine's editing treats a skipped group as if it were not there: a Delete at the end
  // of a group's last block removed the whole next group, and the arrow keys jumped over it.
  // So before a key, an edit or a command, the groups beside the selection are rendered. The
  // groups holding the selection are rendered by the engine itself.
  function openGroupsBesideSelection() {
    var zone = bodyZone();
    var selection = window.getSelection();
    if (!zone || !selection || selection.rangeCount === 0) {
      return;
    }
    var range = selection.getRangeAt(0);
    var ends = [[range.startContainer, range.startOffset, false], [range.endContainer, range.endOffset, true]];
    ends.forEach(function (end) {
      var container = end[0];
      var forward = end[2];
      var block = blockIn(zone, container);
      if (block === null) {
        if (container !== zone && !isBlockGroup(container)) {
          return; // outside the body
        }
        // The selection stands between blocks, directly in the zone or a group.
        var beside = container.childNodes[forward ? end[1] : end[1] - 1];
        if (beside && isBlockGroup(beside)) {
          openGroup(beside);
        }
        block = beside && !isBlockGroup(beside) ? beside : null;
        if (block === null) {
          return;
        }
      }
      var next = adjacentBlock(zone, block, forward);
      if (next !== null && groupOf(next) !== groupOf(block)) {
        openGroupsAround(next);
      }
    });
  }

  // Control+Home and Control+End go to the body's first or last block.
  function openGroupAtEdge(zone, atEnd) {
    var children = zone.children;
    for (var i = 0; i < children.length; i++) {
      var child = children[atEnd ? children.length - 1 - i : i];
      if (!isBlockGroup(child)) {
        return;
      }
      openGroup(child);
      if (holdsBlocks(child)) {
        return;
      }
    }
  }

  function openGroupsForKey(event) {
    var zone = bodyZone();
    if (!zone) {
      return;
    }
    if ((event.ctrlKey || event.metaKey) && (event.key === 'Home' || event.key === 'End')) {
      openGroupAtEdge(zone, event.key === 'End');
    }
    openGroupsBesideSelection();
  }

  function editCommand(name, showUI, value) {
    openGroupsBesideSelection();
    noteBlocksBeforeEdit(null);
    if (name !== 'insertHTML') {
      return document.execCommand(name, showUI, value);
    }
    // Markup inserted at the end of a run moves the rest of the line, and a tab box there, one
    // piece the caret cannot enter, ended what it moved: the box and all after it were lost (the
    // last run of a form's label line, "\t  "). The boxes further on are pieces like any for the
    // one edit; one right at the caret stays closed, or the markup would go into it.
    var closed = tabBoxesAfterCaret();
    closed.forEach(function (box) { box.removeAttribute('contenteditable'); });
    try {
      return document.execCommand(name, showUI, value);
    } finally {
      closed.forEach(function (box) { box.setAttribute('contenteditable', 'false'); });
    }
  }

  // The closed tab boxes that follow the caret in its paragraph with text between.
  function tabBoxesAfterCaret() {
    var selection = window.getSelection();
    var paragraph = selection && selection.rangeCount > 0 && selection.isCollapsed ? findClosestParagraph(selection.anchorNode) : null;
    if (!paragraph) {
      return [];
    }
    var caret = selection.getRangeAt(0);
    return Array.prototype.filter.call(paragraph.querySelectorAll(TAB_SELECTOR), function (box) {
      if (box.getAttribute('contenteditable') !== 'false' || caret.comparePoint(box, 0) <= 0) {
        return false;
      }
      var between = document.createRange();
      between.setStart(caret.startContainer, caret.startOffset);
      between.setEndBefore(box);
      return between.toString() !== '';
    });
  }

  // The style sheet lays nothing of the body out until it carries this class. The engine may
  // lay out and paint what it has parsed before the page script runs; grouping the blocks
  // after that would throw that layout away and make the load pay for a second one.
  var BODY_READY_CLASS = 'udf-body-ready';

  // Groups a long body's top-level nodes in runs of BLOCKS_PER_GROUP blocks, each with its
  // rendered height as the placeholder the engine uses while skipping it, and then lets the
  // body be laid out. Whatever happens while grouping, the body is shown.
  function groupBodyBlocks(zone) {
    if (!zone) {
      return;
    }
    var groups = [];
    try {
      groups = holdBlocksInGroups(zone);
    } finally {
      zone.classList.add(BODY_READY_CLASS);
    }
    skipMeasuredGroups(groups);
  }

  // Gives each of the rendered `groups` its height now as the placeholder the engine uses while
  // it skips the group, and lets it be skipped; the heights. A placeholder height is in the
  // sheet's own pixels, whatever the zoom.
  function skipMeasuredGroups(groups) {
    var heights = groups.map(function (each) { return sheetSizeOf(each).height; });
    groups.forEach(function (each, index) {
      each.style.containIntrinsicHeight = 'auto ' + heights[index].toFixed(2) + 'px';
      each.classList.remove(OPEN_GROUP_CLASS);
    });
    return heights;
  }

  function newBlockGroup() {
    var group = document.createElement('div');
    group.className = BLOCK_GROUP_CLASS + ' ' + OPEN_GROUP_CLASS;
    return group;
  }

  // The groups made, rendered for now; none for a body of BLOCKS_PER_GROUP blocks or fewer.
  function holdBlocksInGroups(zone) {
    var nodes = Array.prototype.slice.call(zone.childNodes);
    var blockCount = nodes.filter(function (node) { return node.nodeType === 1; }).length;
    if (blockCount <= BLOCKS_PER_GROUP) {
      return [];
    }
    var groups = [];
    var group = null;
    var held = 0;
    nodes.forEach(function (node) {
      if (group === null || (node.nodeType === 1 && held === BLOCKS_PER_GROUP)) {
        group = newBlockGroup();
        zone.insertBefore(group, node);
        groups.push(group);
        held = 0;
      }
      if (node.nodeType === 1) {
        held++;
      }
      group.appendChild(node);
    });
    return groups;
  }

  // ---- Messages -------------------------------------------------------------------------

  function post(name, payload) {
    try {
      var handlers = window.webkit && window.webkit.messageHandlers;
      if (handlers && handlers[name]) {
        handlers[name].postMessage(payload);
      }
    } catch (e) {
      // The page also works without a host.
    }
  }

  // The counts are the file's statistics as the application computes them from the document:
  // its plain text is the header (when it holds text), the body and the footer (when it holds
  // text), each block one line of it, joined by line breaks; a paragraph's text is its runs,
  // tabs, spaces and fields (list labels and images add nothing), a table's its cells with a
  // tab between cells and a line break between rows, a page break its marker line. Characters
  // are grapheme clusters of that text; a word is a run of clusters that are not white space.
  // The blocks are read from the markup as the snapshot reads them, so that what the page
  // reports while typing is what the saved document counts.
  var PAGE_BREAK_TEXT = '\n--- SAYFA SONU ---\n';
  // The white space of the application's text rules.
  function isWhiteSpaceCode(code) {
    return (code >= 0x09 && code <= 0x0D) || code === 0x20 || code === 0x85 || code === 0xA0 ||
      (code >= 0x1680 && (code === 0x1680 || (code >= 0x2000 && code <= 0x200A) || code === 0x2028 ||
        code === 0x2029 || code === 0x202F || code === 0x205F || code === 0x3000));
  }
  // Text in which every UTF-16 unit is a grapheme cluster of its own: no combining marks,
  // joiners, surrogates or carriage return before a line feed.
  var ONE_UNIT_CLUSTERS = /^[\u0000-\u02FF\u2000-\u200B\u2010-\u205F\u20A0-\u20CF]*$/;
  // Characters that join the character before or after them into one cluster: marks and
  // joiners, emoji modifiers and flags, Hangul jamo, prepended signs, a carriage return (before a
  // line feed). Text without them has a cluster for each character.
  var JOINS_CLUSTERS = /[\p{Grapheme_Extend}\p{Mc}\u200D\u{1F1E6}-\u{1F1FF}\u{1F3FB}-\u{1F3FF}\u1100-\u11FF\uA960-\uA97F\uD7B0-\uD7FF\u0600-\u0605\u06DD\u070F\u08E2\u0D4E\u0E33\u0EB3\r]/u;
  var graphemes = typeof Intl !== 'undefined' && Intl.Segmenter ? new Intl.Segmenter('tr', { granularity: 'grapheme' }) : null;

  function countsOfText(text) {
    var counts = { words: 0, chars: 0, blank: true };
    var inWord = false;
    var note = function (separator) {
      counts.chars++;
      if (!separator) {
        counts.blank = false;
        if (!inWord) {
          counts.words++;
        }
      }
      inWord = !separator;
    };
    if (ONE_UNIT_CLUSTERS.test(text) && text.indexOf('\r\n') < 0) {
      for (var i = 0; i < text.length; i++) {
        note(isWhiteSpaceCode(text.charCodeAt(i)));
      }
    } else if (!JOINS_CLUSTERS.test(text)) {
      for (var k = 0; k < text.length; k++) {
        var code = text.charCodeAt(k);
        if (code >= 0xD800 && code <= 0xDBFF && k + 1 < text.length) {
          var low = text.charCodeAt(k + 1);
          if (low >= 0xDC00 && low <= 0xDFFF) {
            k++; // a pair is one character, never white space
          }
        }
        note(isWhiteSpaceCode(code));
      }
    } else if (graphemes) {
      for (var piece of graphemes.segment(text)) {
        note(isWhiteSpaceCode(piece.segment.codePointAt(0)));
      }
    } else {
      for (var c of text) {
        note(isWhiteSpaceCode(c.codePointAt(0)));
      }
    }
    return counts;
  }

  // The text of one paragraph element and how many paragraphs it makes (a line break that is
  // not the element's closing placeholder starts the next one), as the snapshot reads it.
  function paragraphText(element) {
    var state = { text: '', paragraphs: 1, lineHasInline: false };
    collectParagraphText(element, state);
    if (state.paragraphs > 1 && !state.lineHasInline) {
      state.text = state.text.slice(0, -1);
      state.paragraphs--;
    }
    return { text: state.text, blocks: state.paragraphs };
  }

  function collectParagraphText(element, state) {
    for (var node = element.firstChild; node; node = node.nextSibling) {
      if (node.nodeType === 3) {
        if (node.nodeValue.length > 0) {
          state.text += node.nodeValue;
          state.lineHasInline = true;
        }
        continue;
      }
      if (node.nodeType !== 1 || node.getAttribute('data-udf-marker') === 'true') {
        continue;
      }
      if (node.tagName === 'BR') {
        state.text += '\n';
        state.paragraphs++;
        state.lineHasInline = false;
        continue;
      }
      var fieldName = node.getAttribute('data-udf-field-name');
      if (isTabBox(node) || node.getAttribute('data-udf-tab') === 'true') {
        state.text += '\t';
      } else if (node.getAttribute('data-udf-space') === 'true') {
        state.text += node.textContent || ' ';
      } else if (fieldName) {
        state.text += node.textContent || '{' + fieldName + '}';
      } else if (node.tagName !== 'IMG') {
        collectParagraphText(node, state);
        continue;
      }
      state.lineHasInline = true;
    }
  }

  function tableText(table) {
    return ownRows(table).map(function (row) {
      return ownCells(row).map(function (cell) { return containerText(cell).text; }).join('\t');
    }).join('\n');
  }

  // The text of one node standing among a zone's blocks and how many blocks it makes.
  function blockText(node) {
    if (node.nodeType === 3) {
      return node.nodeValue.trim().length > 0 ? { text: node.nodeValue, blocks: 1 } : { text: '', blocks: 0 };
    }
    if (node.nodeType !== 1) {
      return { text: '', blocks: 0 };
    }
    if (node.getAttribute('data-udf-page-break') === 'true') {
      return { text: PAGE_BREAK_TEXT, blocks: 1 };
    }
    if (node.tagName === 'TABLE') {
      return { text: tableText(node), blocks: 1 };
    }
    if (node.tagName === 'UL' || node.tagName === 'OL') {
      var items = [];
      var blocks = 0;
      for (var item = node.firstElementChild; item; item = item.nextElementSibling) {
        var read = paragraphText(item);
        items.push(read.text);
        blocks += read.blocks;
      }
      return { text: items.join('\n'), blocks: blocks };
    }
    return paragraphText(node);
  }

  function containerText(container) {
    var texts = [];
    var blocks = 0;
    forEachBlockNode(container, function (node) {
      var read = blockText(node);
      if (read.blocks > 0) {
        texts.push(read.text);
        blocks += read.blocks;
      }
    });
    return { text: texts.join('\n'), blocks: blocks };
  }

  // `blocks`: 1 for a node that gives blocks, which then stands between line breaks of the
  // zone's text; the line breaks between the blocks of one node are part of its own text.
  function countsOfBlock(node) {
    var read = blockText(node);
    var counts = countsOfText(read.text);
    counts.blocks = read.blocks > 0 ? 1 : 0;
    return counts;
  }

  // A zone's totals: the nodes' own counts and a line break between every two nodes that give
  // blocks.
  function zoneTotals() {
    return { words: 0, chars: 0, blocks: 0, blank: true };
  }

  function addCounts(totals, counts, sign) {
    totals.words += sign * counts.words;
    totals.chars += sign * counts.chars;
    totals.blocks += sign * counts.blocks;
  }

  function countsOfZone(zone) {
    var totals = zoneTotals();
    forEachBlockNode(zone, function (node) {
      var counts = countsOfBlock(node);
      addCounts(totals, counts, 1);
      totals.blank = totals.blank && counts.blank;
    });
    return totals;
  }

  // A block changed while its group was skipped has its group rendered for a frame or two, so
  // that the engine learns the group's new height for its placeholder (see openGroup). The
  // group that holds an end of the selection is rendered by the engine itself, which remembers
  // its height when it skips it again: opening it as well made every typed key lay out and paint
  // that group's hundred blocks twice more, in the frames after the counts were taken.
  // The body is counted block by block. A keystroke changes one of its blocks, so the counts
  // of each top-level block are kept until a mutation inside it says otherwise, and a message
  // costs a read of the changed blocks alone; a change to the body's own list of blocks (or
  // to text standing loose in it) makes the next count add up all blocks again, still reading
  // only those without kept counts.
  // Weak, so that the counts of removed blocks go with them.
  var blockCounts = new WeakMap();
  var countsObserver = null;
  // The body's totals as of the last count, or null when the next count adds up all blocks.
  var bodyCounts = null;
  // Top-level blocks changed inside since the last count.
  var changedBlocks = new Set();

  function outermostGroupOf(node) {
    var outermost = null;
    for (var up = node.parentNode; up && up.nodeType === 1 && isBlockGroup(up); up = up.parentNode) {
      outermost = up;
    }
    return outermost;
  }

  function holdsSelectionEnd(group) {
    var selection = window.getSelection();
    return selection !== null && selection.rangeCount > 0 &&
      (group.contains(selection.anchorNode) || group.contains(selection.focusNode));
  }

  function renderGroupOfChangedBlock(block) {
    var group = outermostGroupOf(block);
    if (group !== null && !holdsSelectionEnd(group)) {
      openGroupsAround(block);
    }
  }

  // A group's own attributes (opened for a read, its placeholder height) hold no text.
  function noteMutations(zone, records) {
    for (var i = 0; i < records.length; i++) {
      var record = records[i];
      if (isTabWidthChange(record)) {
        continue;
      }
      var block = record.target === zone ? null : blockIn(zone, record.target);
      if (block && block.nodeType === 1) {
        changedBlocks.add(block);
      } else if (!(record.type === 'attributes' && isBlockGroup(record.target))) {
        bodyCounts = null;
      }
    }
  }

  function watchBodyZone(zone) {
    if (countsObserver || !zone || typeof MutationObserver === 'undefined') {
      return;
    }
    countsObserver = new MutationObserver(function (records) {
      noteMutations(zone, records);
    });
    countsObserver.observe(zone, { childList: true, subtree: true, characterData: true, attributes: true });
  }

  function keptCountsOf(node) {
    if (node.nodeType !== 1) {
      return countsOfBlock(node);
    }
    var counts = blockCounts.get(node);
    if (counts === undefined) {
      counts = countsOfBlock(node);
      blockCounts.set(node, counts);
    }
    return counts;
  }

  // The totals after re-reading only the changed blocks, or null when one of them left the body.
  function bodyAfterChangedBlocks(zone, totals) {
    var after = Object.assign({}, totals);
    var blocks = Array.from(changedBlocks);
    for (var i = 0; i < blocks.length; i++) {
      var block = blocks[i];
      var before = blockCounts.get(block);
      if (blockIn(zone, block) !== block || before === undefined) {
        return null;
      }
      var now = countsOfBlock(block);
      blockCounts.set(block, now);
      renderGroupOfChangedBlock(block);
      addCounts(after, before, -1);
      addCounts(after, now, 1);
    }
    return after;
  }

  function countBody(zone) {
    settleGroupsOf(zone);
    var totals = zoneTotals();
    forEachBlockNode(zone, function (node) { addCounts(totals, keptCountsOf(node), 1); });
    return totals;
  }

  function bodyTotals(zone) {
    watchBodyZone(zone);
    // Mutations of this very task have not been delivered yet.
    if (countsObserver) {
      noteMutations(zone, countsObserver.takeRecords());
    }
    var totals = bodyCounts !== null && countsObserver ? bodyAfterChangedBlocks(zone, bodyCounts) : null;
    if (totals === null) {
      changedBlocks.forEach(function (block) {
        blockCounts.delete(block);
        renderGroupOfChangedBlock(block);
      });
      totals = countBody(zone);
    }
    changedBlocks.clear();
    bodyCounts = totals;
    return totals;
  }

  function countWordsAndChars() {
    var parts = [];
    var header = document.getElementById('udf-header-zone');
    var footer = document.getElementById('udf-footer-zone');
    var headerTotals = header ? countsOfZone(header) : null;
    if (headerTotals && !headerTotals.blank) {
      parts.push(headerTotals);
    }
    var zone = bodyZone();
    // A body without blocks is saved as one empty paragraph.
    parts.push(zone ? bodyTotals(zone) : zoneTotals());
    var footerTotals = footer ? countsOfZone(footer) : null;
    if (footerTotals && !footerTotals.blank) {
      parts.push(footerTotals);
    }
    var words = 0;
    var chars = parts.length - 1;
    parts.forEach(function (part) {
      words += part.words;
      chars += part.chars + Math.max(part.blocks - 1, 0);
    });
    return { words: words, chars: chars };
  }

  function scheduleDirtyNotify() {
    if (dirtyTimer !== null) {
      clearTimeout(dirtyTimer);
    }
    dirtyTimer = setTimeout(function () {
      dirtyTimer = null;
      var counts = countWordsAndChars();
      post('contentChanged', { words: counts.words, chars: counts.chars, modified: modifiedSinceSaved() });
    }, 140);
  }

  function notifySelection() {
    if (selectionTimer !== null) {
      clearTimeout(selectionTimer);
    }
    selectionTimer = setTimeout(postSelection, 65);
  }

  // Longer than a desktop's double-click time (400 ms unless the user changed it).
  var CLICK_SEQUENCE_MS = 500;
  var lastPressTime = -Infinity;
  var postedInTable = false;

  function notePress() {
    lastPressTime = performance.now();
  }

  // A caret that moves into a table or out of one brings the table tools above the page or
  // takes them away, which moves the page in the window. The engine counts a press at another
  // place in the page as a new click, not the second of a double-click: while a double or triple
  // click may still be going on, the report that moves the page waits.
  function postSelection() {
    selectionTimer = null;
    var payload = selectionPayload();
    var settling = lastPressTime + CLICK_SEQUENCE_MS - performance.now();
    if (payload.inTable !== postedInTable && settling > 0) {
      selectionTimer = setTimeout(postSelection, settling);
      return;
    }
    postedInTable = payload.inTable;
    post('selectionChanged', payload);
  }

  function changed() {
    forgetStyleStates();
    scheduleDirtyNotify();
    notifySelection();
  }

  // ---- Caret context ----------------------------------------------------------------------

  function anchorNode() {
    var selection = window.getSelection();
    return selection && selection.rangeCount > 0 ? selection.anchorNode : null;
  }

  // The walk stops at a zone: a caret standing directly in a zone has no paragraph, so the
  // paragraph commands leave the sheet alone.
  function findClosestParagraph(node) {
    while (node && node !== document.body) {
      if (node.nodeType === 1) {
        if (ZONE_IDS[node.id] || isBlockGroup(node)) {
          return null;
        }
        if (node.tagName === 'P' || node.tagName === 'DIV') {
          return node;
        }
      }
      node = node.parentNode;
    }
    return null;
  }

  function findClosestCell(node) {
    while (node && node !== document.body) {
      if (node.nodeType === 1 && (node.tagName === 'TD' || node.tagName === 'TH')) {
        return node;
      }
      node = node.parentNode;
    }
    return null;
  }

  // A family as the application writes it into a style, cleaned as it cleans it.
  function fontFamilyDeclaration(family) {
    return "'" + String(family).replace(/[\\'";<>&]/g, '') + "', 'Times New Roman', serif";
  }

  function firstFamilyName(value) {
    if (!value) {
      return '';
    }
    return value.split(',')[0].replace(/["']/g, '').trim();
  }

  // The browser's command states of the caret's formatting cost most of a selection message:
  // each of the six computes the style at the caret afresh. Typing into the text that holds the
  // caret changes none of them, so after keys that only typed there the states of the last
  // message stand; a key of another kind, a press of the mouse, a command or an edit of another
  // kind has them asked for again (a style command at the caret changes them without changing
  // the text, and moving the caret undoes that).
  var STYLE_STATE_COMMANDS = [['bold', 'bold'], ['italic', 'italic'], ['underline', 'underline'],
    ['strikethrough', 'strikeThrough'], ['isSubscript', 'subscript'], ['isSuperscript', 'superscript']];
  // The states of the last message and the text node of its collapsed caret, while nothing but
  // typing has happened since.
  var keptStyleStates = null;

  function forgetStyleStates() {
    keptStyleStates = null;
  }

  function styleStates(anchor) {
    var selection = window.getSelection();
    var caret = selection !== null && selection.isCollapsed && anchor !== null && anchor.nodeType === 3;
    if (caret && keptStyleStates !== null && keptStyleStates.node === anchor) {
      return keptStyleStates.states;
    }
    var states = {};
    STYLE_STATE_COMMANDS.forEach(function (pair) { states[pair[0]] = document.queryCommandState(pair[1]); });
    keptStyleStates = caret ? { node: anchor, states: states } : null;
    return states;
  }

  function selectionPayload() {
    var anchor = anchorNode();
    var paragraph = findClosestParagraph(anchor);
    var cell = findClosestCell(anchor);
    var state = { fontFamily: 'Times New Roman', fontSize: 12, alignment: 0, lineSpacing: 1.15, numbered: false, bulleted: false };
    if (anchor) {
      var element = anchor.nodeType === 1 ? anchor : anchor.parentElement;
      if (element) {
        var style = window.getComputedStyle(element);
        var family = firstFamilyName(style.fontFamily);
        if (family) {
          state.fontFamily = family;
        }
        var px = style.fontSize ? parseFloat(style.fontSize) : 16;
        if (px > 0) {
          state.fontSize = Math.round(px * 0.75);
        }
      }
    }
    if (paragraph) {
      var align = window.getComputedStyle(paragraph).textAlign;
      state.alignment = align === 'center' ? 1 : (align === 'right' || align === 'end') ? 2 : align === 'justify' ? 3 : 0;
      var spacing = numberOf(paragraph.getAttribute('data-udf-line-spacing') === null ? '1.15' : paragraph.getAttribute('data-udf-line-spacing'));
      if (!isNaN(spacing)) {
        state.lineSpacing = spacing;
      }
      state.numbered = paragraph.getAttribute('data-udf-numbered') === 'true';
      state.bulleted = paragraph.getAttribute('data-udf-bulleted') === 'true';
    }
    var counts = countWordsAndChars();
    var styles = styleStates(anchor);
    return {
      bold: styles.bold,
      italic: styles.italic,
      underline: styles.underline,
      strikethrough: styles.strikethrough,
      isSubscript: styles.isSubscript,
      isSuperscript: styles.isSuperscript,
      alignment: state.alignment,
      fontFamily: state.fontFamily,
      fontSize: state.fontSize,
      lineSpacing: state.lineSpacing,
      numbered: state.numbered,
      bulleted: state.bulleted,
      inTable: cell !== null,
      wordCount: counts.words,
      charCount: counts.chars
    };
  }

  // ---- Small helpers ----------------------------------------------------------------------

  function numberOf(text) {
    if (text === null || text === undefined || String(text).trim() === '') {
      return NaN;
    }
    return Number(text);
  }

  function integerOf(text) {
    var value = numberOf(text);
    return isFinite(value) ? Math.trunc(value) : NaN;
  }

  function escapeAttribute(text) {
    return String(text).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  }

  function insertHTML(html) {
    editCommand('insertHTML', false, html);
  }

  function emptyParagraph() {
    var p = document.createElement('p');
    p.className = 'udf-p';
    p.appendChild(document.createElement('br'));
    return p;
  }

  function cssPxToPt(value) {
    if (!value) {
      return 0;
    }
    var text = String(value).trim();
    var number;
    if (/pt$/i.test(text)) {
      number = parseFloat(text);
    } else if (/px$/i.test(text)) {
      number = parseFloat(text) * 0.75;
    } else {
      number = parseFloat(text);
    }
    return isFinite(number) ? number : 0;
  }

  // ---- Commands -------------------------------------------------------------------------

  function focusEditable() {
    var zone = bodyZone();
    var active = document.activeElement;
    if (zone && !(active && active.isContentEditable)) {
      zone.focus();
    }
  }

  // The desk around the paper cannot be selected, so with the focus there the engine's own
  // Select All would select nothing; the document's text is what is meant.
  function selectAll() {
    focusEditable();
    document.execCommand('selectAll', false, null);
  }

  function exec(cmd, arg) {
    focusEditable();
    editCommand(cmd, false, arg === undefined ? null : arg);
    changed();
  }

  function turkishUpper(text) { return text.toLocaleUpperCase('tr-TR'); }
  function turkishLower(text) { return text.toLocaleLowerCase('tr-TR'); }

  function convertCase(text, mode) {
    if (mode === 'upper') {
      return turkishUpper(text);
    }
    if (mode === 'lower') {
      return turkishLower(text);
    }
    if (mode === 'title') {
      var lower = turkishLower(text);
      var out = '';
      for (var i = 0; i < lower.length; i++) {
        var c = lower.charAt(i);
        out += (i === 0 || /\s/.test(lower.charAt(i - 1))) ? turkishUpper(c) : c;
      }
      return out;
    }
    return text;
  }

  function transformCase(mode) {
    var selection = window.getSelection();
    if (!selection || selection.rangeCount === 0 || selection.isCollapsed) {
      return;
    }
    var text = selection.toString();
    if (!text) {
      return;
    }
    editCommand('insertText', false, convertCase(text, mode));
    changed();
  }

  // The engine's size command takes only its seven named sizes. Written as style, its largest
  // size goes into the style of the element that already carries the text's face and colour
  // (or of a span it wraps the text in), as one step of the editing history; that marker is
  // then replaced by the size asked for, in the same element's style. Undo gives the element
  // back the style it had, so one step takes back one command; redo puts the marker back,
  // and the size it stood for is written again. With a caret and no selection the marker
  // comes with the next typed text, as a font element of that size.
  var FONT_SIZE_MARKER_SELECTOR = '[style*="xxx-large"], font[size="7"]';
  var markedFontSizes = new WeakMap();
  // The size of the last size command, and whether it was given at a caret (whose marker the
  // next typed text brings).
  var pendingFontSizePt = null;
  var fontSizeAtCaret = false;

  function isFontSizeMarker(element) {
    return /xxx-large/.test(element.style.fontSize) || (element.tagName === 'FONT' && element.getAttribute('size') === '7');
  }

  // `keepEarlier`: an element marked by an earlier command (its redo) takes that command's size.
  function replaceFontSizeMarkers(pt, keepEarlier) {
    var marked = document.querySelectorAll(FONT_SIZE_MARKER_SELECTOR);
    for (var i = 0; i < marked.length; i++) {
      var element = marked[i];
      if (!isFontSizeMarker(element)) {
        continue;
      }
      var size = keepEarlier && markedFontSizes.has(element) ? markedFontSizes.get(element) : pt;
      markedFontSizes.set(element, size);
      element.removeAttribute('size');
      element.style.fontSize = size + 'pt';
    }
  }

  function applyFontSizePt(pt) {
    var selection = window.getSelection();
    if (!selection || selection.rangeCount === 0) {
      return;
    }
    document.execCommand('styleWithCSS', false, true);
    try {
      editCommand('fontSize', false, '7');
    } finally {
      document.execCommand('styleWithCSS', false, false);
    }
    pendingFontSizePt = Number(pt);
    fontSizeAtCaret = selection.isCollapsed;
    replaceFontSizeMarkers(pendingFontSizePt, false);
  }

  // A marker that a redo put back, or that came with the text typed after a size command at a
  // caret.
  function replaceFontSizeMarkersAfterInput(event) {
    if (pendingFontSizePt === null || !(fontSizeAtCaret || event.inputType === 'historyRedo')) {
      return;
    }
    replaceFontSizeMarkers(pendingFontSizePt, true);
    if (event.inputType !== 'historyRedo') {
      fontSizeAtCaret = false;
    }
  }

  // The engine aligns a paragraph around boxes that are not editable by putting the text before
  // them into a paragraph of its own inside it, which leaves the tabs and the text after them as
  // they were: the tab boxes of the paragraphs it aligns are editable while it does.
  function setAlignment(code) {
    var commands = ['justifyLeft', 'justifyCenter', 'justifyRight', 'justifyFull'];
    var boxes = [];
    selectedParagraphs().forEach(function (paragraph) {
      boxes.push.apply(boxes, paragraph.querySelectorAll(TAB_SELECTOR));
    });
    boxes.forEach(function (box) { box.removeAttribute('contenteditable'); });
    try {
      editCommand(commands[code] || 'justifyLeft', false, null);
    } finally {
      boxes.forEach(function (box) { box.setAttribute('contenteditable', 'false'); });
    }
    var paragraph = findClosestParagraph(anchorNode());
    if (paragraph) {
      paragraph.setAttribute('data-udf-align', String(code));
    }
    changed();
  }

  function setLineSpacing(mult) {
    var paragraph = findClosestParagraph(anchorNode());
    if (!paragraph) {
      return;
    }
    paragraph.style.lineHeight = String(mult);
    paragraph.setAttribute('data-udf-line-spacing', String(mult));
    changed();
  }

  function restoreIndent(paragraph) {
    var indent = numberOf(paragraph.getAttribute('data-udf-left-indent'));
    paragraph.style.marginLeft = (isFinite(indent) ? indent : 0) + 'pt';
  }

  // The paragraphs the selection touches, in order: the caret's paragraph for a caret, and
  // for a selection every paragraph of its zone from the one it starts in to the one it ends in.
  function selectedParagraphs() {
    var selection = window.getSelection();
    if (!selection || selection.rangeCount === 0) {
      return [];
    }
    var range = selection.getRangeAt(0);
    var first = findClosestParagraph(range.startContainer);
    if (selection.isCollapsed) {
      return first ? [first] : [];
    }
    var place = zoneAndBlockOf(range.commonAncestorContainer);
    if (!place) {
      return first ? [first] : [];
    }
    var found = [];
    var candidates = place.zone.querySelectorAll('p.udf-p');
    for (var i = 0; i < candidates.length; i++) {
      if (range.intersectsNode(candidates[i])) {
        found.push(candidates[i]);
      }
    }
    if (first && found.indexOf(first) < 0) {
      found.unshift(first);
    }
    return found;
  }

  function setListItem(paragraph, numbered, on, listType) {
    var own = numbered ? ['data-udf-numbered', 'data-udf-number-type'] : ['data-udf-bulleted', 'data-udf-bullet-type'];
    var other = numbered ? ['data-udf-bulleted', 'data-udf-bullet-type'] : ['data-udf-numbered', 'data-udf-number-type'];
    paragraph.removeAttribute(other[0]);
    paragraph.removeAttribute(other[1]);
    if (!on) {
      paragraph.removeAttribute(own[0]);
      restoreIndent(paragraph);
      return;
    }
    paragraph.setAttribute(own[0], 'true');
    paragraph.setAttribute(own[1], listType || (numbered ? 'NUMBER_TYPE_NUMBER_DOT' : 'BULLET_TYPE_ELLIPSE'));
    paragraph.setAttribute('data-udf-list-id', numbered ? '1' : '2');
    paragraph.setAttribute('data-udf-list-level', '0');
    // An item stands one list indent further in than the paragraph's own indent, as the file
    // shows it when opened.
    var indent = numberOf(paragraph.getAttribute('data-udf-left-indent'));
    paragraph.style.marginLeft = ((isFinite(indent) ? indent : 0) + LIST_INDENT_PT) + 'pt';
  }

  // Over several paragraphs the list goes on for all of them, unless all of them are items of
  // that kind already: then it goes off for all.
  function toggleList(kind, listType) {
    var paragraphs = selectedParagraphs();
    if (paragraphs.length === 0) {
      return;
    }
    var numbered = kind === 'numbered';
    var attribute = numbered ? 'data-udf-numbered' : 'data-udf-bulleted';
    var allOn = paragraphs.every(function (p) { return p.getAttribute(attribute) === 'true'; });
    paragraphs.forEach(function (p) { setListItem(p, numbered, !allOn, listType); });
    renumberListMarkers();
    changed();
  }

  function directMarkers(paragraph) {
    var markers = [];
    for (var child = paragraph.firstElementChild; child; child = child.nextElementSibling) {
      if (child.tagName === 'SPAN' && child.getAttribute('data-udf-marker') === 'true') {
        markers.push(child);
      }
    }
    return markers;
  }

  function directMarker(paragraph) {
    return directMarkers(paragraph)[0] || null;
  }

  var LIST_PARTS_SELECTOR = 'p[data-udf-numbered="true"], p[data-udf-bulleted="true"], [data-udf-marker]';

  // The labels follow every change of the body's lists; a label is only written where it
  // differs, so that an unchanged list changes nothing of the page.
  function renumberListMarkers() {
    var zone = bodyZone();
    if (!zone || zone.querySelector(LIST_PARTS_SELECTOR) === null) {
      return;
    }
    var counters = {};
    var paragraphs = zone.querySelectorAll('p.udf-p');
    for (var i = 0; i < paragraphs.length; i++) {
      var p = paragraphs[i];
      // A label stands first in its paragraph; one that a join of two paragraphs brought into
      // the middle of another goes.
      var markers = directMarkers(p);
      var marker = markers.length && p.firstChild === markers[0] ? markers[0] : null;
      markers.forEach(function (each) {
        if (each !== marker) {
          each.remove();
        }
      });
      var numbered = p.getAttribute('data-udf-numbered') === 'true';
      var bulleted = p.getAttribute('data-udf-bulleted') === 'true';
      if (!numbered && !bulleted) {
        if (marker) {
          marker.remove();
        }
        continue;
      }
      var label;
      if (numbered) {
        var key = (p.getAttribute('data-udf-list-id') || '1') + '_' + (p.getAttribute('data-udf-list-level') || '0');
        counters[key] = (counters[key] || 0) + 1;
        label = counters[key] + '. ';
      } else {
        label = (BULLET_GLYPHS[p.getAttribute('data-udf-bullet-type') || 'BULLET_TYPE_ELLIPSE'] || '\u2022') + ' ';
      }
      if (marker) {
        if (marker.textContent !== label) {
          marker.textContent = label;
        }
      } else {
        marker = document.createElement('span');
        marker.className = 'udf-list-marker';
        marker.setAttribute('data-udf-marker', 'true');
        marker.setAttribute('contenteditable', 'false');
        marker.textContent = label;
        p.insertBefore(marker, p.firstChild);
        keepCaretAfterMarker(p, marker);
      }
    }
  }

  // A caret standing at the very start of a paragraph that has just got its label would type
  // before the label.
  function keepCaretAfterMarker(paragraph, marker) {
    var selection = window.getSelection();
    if (!selection || selection.rangeCount === 0 || !selection.isCollapsed || selection.anchorNode !== paragraph ||
        selection.anchorOffset !== 0) {
      return;
    }
    putCaretAfter(marker, selection);
  }

  // Whether an edit added or removed paragraphs of the body (Enter, a merge by deleting, a
  // paste, undo): the mutations are gathered by an observer and read at the edit's input event.
  var listStructureObserver = null;
  var listStructureChanged = false;

  function holdsParagraphs(node) {
    return node.nodeType === 1 && node.getAttribute('data-udf-marker') !== 'true' &&
      (node.tagName === 'P' || isBlockGroup(node) || node.querySelector('p') !== null);
  }

  function noteListStructure(records) {
    for (var i = 0; i < records.length && !listStructureChanged; i++) {
      var record = records[i];
      if (record.type !== 'childList') {
        continue;
      }
      var nodes = Array.prototype.slice.call(record.addedNodes).concat(Array.prototype.slice.call(record.removedNodes));
      listStructureChanged = nodes.some(holdsParagraphs);
    }
  }

  function watchListStructure() {
    var zone = bodyZone();
    if (!zone || typeof MutationObserver === 'undefined') {
      return;
    }
    listStructureObserver = new MutationObserver(noteListStructure);
    listStructureObserver.observe(zone, { childList: true, subtree: true });
  }

  function renumberAfterStructuralEdit() {
    if (listStructureObserver) {
      noteListStructure(listStructureObserver.takeRecords());
    }
    if (listStructureChanged) {
      listStructureChanged = false;
      renumberListMarkers();
      if (listStructureObserver) {
        listStructureObserver.takeRecords();
      }
    }
  }

  function adjustIndent(deltaPt) {
    var paragraph = findClosestParagraph(anchorNode());
    if (!paragraph) {
      return;
    }
    var current = numberOf(paragraph.getAttribute('data-udf-left-indent'));
    var indent = Math.min(MAX_INDENT_PT, Math.max(0, (isFinite(current) ? current : 0) + Number(deltaPt)));
    paragraph.setAttribute('data-udf-left-indent', String(indent));
    paragraph.style.marginLeft = indent + 'pt';
    scheduleDirtyNotify();
  }

  function cellHTML(bordered) {
    return '<td' + cellBorderAttributes(bordered ? USUAL_CELL_BORDER : NO_CELL_BORDER) +
      ' style="border:' + (bordered ? BORDER_ON : 'none') + ';vertical-align:top"><p class="udf-p"><br></p></td>';
  }

  // A cell's border as the renderer writes the file's: `sides` is the bit set of the sides that
  // show a line (top 1, right 2, bottom 4, left 8), the file's borderSpec.
  function cellBorderAttributes(border) {
    return ' data-udf-border="' + (border.sides ? 'borderCell' : 'borderNone') + '" data-udf-border-spec="' + border.sides +
      '" data-udf-border-style="' + border.style + '" data-udf-border-width="' + fixed2(border.width) +
      '" data-udf-border-color="' + escapeAttribute(colourAttribute(border.colour)) + '"';
  }

  function insertTable(rows, cols, bordered) {
    rows = Math.trunc(Number(rows)) || 0;
    cols = Math.trunc(Number(cols)) || 0;
    bordered = !!bordered;
    var html = '<table class="udf-table" data-udf-table-name="Sabit" data-udf-col-count="' + cols +
      '" data-udf-border="' + (bordered ? 'borderCell' : 'borderNone') + '"><tbody>';
    for (var r = 0; r < rows; r++) {
      html += '<tr data-udf-row-type="' + (r === 0 ? 'headerRow' : 'dataRow') + '">';
      for (var c = 0; c < cols; c++) {
        html += cellHTML(bordered);
      }
      html += '</tr>';
    }
    html += '</tbody></table><p class="udf-p"><br></p>';
    focusEditable();
    var earlier = new Set(document.querySelectorAll('table'));
    insertHTML(html);
    // The engine leaves the caret after what it inserted, below the table: a table is inserted
    // to be filled in, so the caret goes into its first cell.
    var inserted = Array.prototype.filter.call(document.querySelectorAll('table'), function (table) {
      return !earlier.has(table);
    })[0];
    var firstCell = inserted ? inserted.querySelector('td, th') : null;
    if (firstCell) {
      moveCaretInto(firstCell, false);
    }
    changed();
  }

  // The rows of the table itself, not of tables nested in its cells.
  function ownRows(table) {
    var rows = [];
    for (var child = table.firstElementChild; child; child = child.nextElementSibling) {
      if (child.tagName === 'TR') {
        rows.push(child);
      } else if (child.tagName === 'TBODY' || child.tagName === 'THEAD' || child.tagName === 'TFOOT') {
        for (var row = child.firstElementChild; row; row = row.nextElementSibling) {
          if (row.tagName === 'TR') {
            rows.push(row);
          }
        }
      }
    }
    return rows;
  }

  function ownCells(row) {
    var cells = [];
    for (var child = row.firstElementChild; child; child = child.nextElementSibling) {
      if (child.tagName === 'TD' || child.tagName === 'TH') {
        cells.push(child);
      }
    }
    return cells;
  }

  function emptyCellContent(cell) {
    while (cell.firstChild) {
      cell.removeChild(cell.firstChild);
    }
    cell.appendChild(emptyParagraph());
  }

  // A copy of `row` with its cells emptied, put below or above it.
  function insertRowBeside(row, below) {
    var copy = row.cloneNode(true);
    // A name belongs to one row; the new row is named by its place when saved.
    copy.removeAttribute('data-udf-row-name');
    ownCells(copy).forEach(emptyCellContent);
    row.parentNode.insertBefore(copy, below ? row.nextSibling : row);
    return copy;
  }

  function setCellBorders(cell, on) {
    cell.setAttribute('data-udf-border', on ? 'borderCell' : 'borderNone');
    cell.setAttribute('data-udf-border-spec', on ? '15' : '0');
    cell.style.border = on ? BORDER_ON : 'none';
  }

  function tableAction(action, arg) {
    var cell = findClosestCell(anchorNode());
    var row = cell ? cell.closest('tr') : null;
    var table = row ? row.closest('table') : null;
    if (!cell || !row || !table) {
      return;
    }
    var column = Array.prototype.indexOf.call(row.children, cell);
    var i;
    if (action === 'addRowBelow' || action === 'addRowAbove') {
      insertRowBeside(row, action === 'addRowBelow');
    } else if (action === 'addColRight' || action === 'addColLeft') {
      ownRows(table).forEach(function (r) {
        var cells = r.children;
        if (cells.length === 0) {
          return;
        }
        var source = cells[Math.min(column, cells.length - 1)];
        var fresh = source.cloneNode(false);
        fresh.appendChild(emptyParagraph());
        r.insertBefore(fresh, action === 'addColRight' ? source.nextSibling : source);
      });
    } else if (action === 'deleteRow') {
      if (table.querySelectorAll('tr').length <= 1) {
        table.remove();
      } else {
        row.remove();
      }
    } else if (action === 'deleteCol') {
      if (row.children.length <= 1) {
        table.remove();
      } else {
        ownRows(table).forEach(function (r) {
          if (column < r.children.length) {
            r.children[column].remove();
          }
        });
      }
    } else if (action === 'deleteTable') {
      table.remove();
    } else if (action === 'toggleBorders') {
      var on = table.getAttribute('data-udf-border') === 'borderNone';
      table.setAttribute('data-udf-border', on ? 'borderCell' : 'borderNone');
      var cells = table.querySelectorAll('td, th');
      for (i = 0; i < cells.length; i++) {
        setCellBorders(cells[i], on);
      }
    } else if (action === 'cellFill') {
      var fill = arg === undefined || arg === null ? '' : String(arg);
      cell.style.backgroundColor = fill;
      if (fill) {
        cell.setAttribute('data-udf-fill-color', fill);
      } else {
        cell.removeAttribute('data-udf-fill-color');
      }
    }
    changed();
  }

  function insertImage(b64, mime, widthPt) {
    var width = Number(widthPt);
    insertHTML('<img class="udf-img" src="data:' + escapeAttribute(mime) + ';base64,' + escapeAttribute(b64) +
      '" style="width:' + width + 'pt" data-udf-width="' + width + '">');
    scheduleDirtyNotify();
  }

  function imageBar() { return document.getElementById('img-resize-bar'); }

  function setImageBarVisible(visible) {
    var bar = imageBar();
    if (bar) {
      bar.style.display = visible ? 'flex' : 'none';
    }
  }

  function setImageWidth(image, width) {
    image.style.width = width + 'pt';
    image.style.height = 'auto';
    image.setAttribute('data-udf-width', String(width));
    image.removeAttribute('data-udf-height');
  }

  function resizeSelectedImage(factor) {
    if (!selectedImage) {
      return;
    }
    var current = numberOf(selectedImage.getAttribute('data-udf-width'));
    if (!current) {
      current = sheetSizeOf(selectedImage).width * 0.75;
    }
    var width = Math.min(MAX_IMAGE_PT, Math.max(MIN_IMAGE_PT, Math.round(current * Number(factor))));
    setImageWidth(selectedImage, width);
    scheduleDirtyNotify();
  }

  function setSelectedImageWidth(widthPt) {
    if (!selectedImage) {
      return;
    }
    setImageWidth(selectedImage, Number(widthPt));
    scheduleDirtyNotify();
  }

  function deselectImage() {
    if (selectedImage) {
      selectedImage.classList.remove('selected-img');
    }
    selectedImage = null;
    setImageBarVisible(false);
  }

  function removeSelectedImage() {
    if (!selectedImage) {
      return;
    }
    selectedImage.remove();
    deselectImage();
    scheduleDirtyNotify();
  }

  function insertPageBreak() {
    insertHTML('<div class="udf-page-break" data-udf-page-break="true" contenteditable="false"></div>' +
      '<p class="udf-p"><br></p>');
    scheduleDirtyNotify();
  }

  function insertField(name, value) {
    name = name === undefined || name === null ? '' : String(name);
    value = value === undefined || value === null ? '' : String(value);
    // Markup built from text: an "&" left as it is would turn "&lt;" in a value into "<", and the
    // saved document would hold a different value than the one the user gave.
    var shownName = escapeAttribute(name || DEFAULT_FIELD_NAME);
    var text = escapeAttribute(value || '{' + name + '}');
    insertHTML('<span class="udf-field" data-udf-field-name="' + shownName + '" data-udf-field-type="text">' +
      text + '</span>&nbsp;');
    scheduleDirtyNotify();
  }

  function find(query, backwards) {
    if (!query) {
      return false;
    }
    return window.find(String(query), false, !!backwards, true, false, false, false);
  }

  // Replacing compares text as Turkish does: i pairs with the dotted capital I and the dotless
  // i with I (plain lower-casing turns the dotted capital into i and a combining dot, and the
  // engine's case-blind patterns never pair it with i). Each letter folds to one letter, so a
  // place in the folded text is the same place in the text.
  function foldTurkish(text) {
    var folded = turkishLower(text);
    if (folded.length === text.length) {
      return folded;
    }
    var out = '';
    for (var i = 0; i < text.length; i++) {
      var letter = turkishLower(text.charAt(i));
      out += letter.length === 1 ? letter : text.charAt(i);
    }
    return out;
  }

  function replaceCurrent(query, replacement) {
    if (!query) {
      return false;
    }
    var selection = window.getSelection();
    if (selection && selection.rangeCount > 0 && foldTurkish(selection.toString()) === foldTurkish(String(query))) {
      editCommand('insertText', false, replacement ? String(replacement) : '');
      scheduleDirtyNotify();
    }
    return find(query, false);
  }

  function replaceAll(query, replacement) {
    var zone = bodyZone();
    if (!query || !zone) {
      return 0;
    }
    var nodes = [];
    var walker = document.createTreeWalker(zone, NodeFilter.SHOW_TEXT, null);
    while (walker.nextNode()) {
      nodes.push(walker.currentNode);
    }
    var wanted = foldTurkish(String(query));
    var with_ = replacement ? String(replacement) : '';
    var count = 0;
    nodes.forEach(function (node) {
      var parent = node.parentElement;
      if (parent && parent.getAttribute('data-udf-marker') === 'true') {
        return;
      }
      var text = node.nodeValue;
      var folded = foldTurkish(text);
      var at = folded.indexOf(wanted);
      if (at < 0) {
        return;
      }
      var out = '';
      var from = 0;
      for (; at >= 0; at = folded.indexOf(wanted, from)) {
        out += text.slice(from, at) + with_;
        from = at + wanted.length;
        count++;
      }
      node.nodeValue = out + text.slice(from);
    });
    if (count > 0) {
      scheduleDirtyNotify();
    }
    return count;
  }

  function setZoom(pct) {
    var stage = document.getElementById('zoom-stage');
    if (stage) {
      var scale = (Number(pct) / 100).toFixed(3);
      stage.style.setProperty('--velk-zoom', scale);
      stage.style.transform = 'scale(' + scale + ')';
    }
  }

  // The stage's style sheet gives the layout the room of the sheet as drawn from the sheet's
  // laid-out height, which lines typed, deleted or laid out late change: it is kept up to date
  // before each paint, so that the end of the sheet can always be scrolled to and no further.
  // Watched once the fonts are in: the lines they settle by a fraction of a pixel in the frame
  // that first reports the sheet, which the engine would log as an observer loop.
  function watchSheetHeight() {
    var stage = document.getElementById('zoom-stage');
    var sheet = document.getElementById('page-sheet');
    if (!stage || !sheet) {
      return;
    }
    new ResizeObserver(function (entries) {
      stage.style.setProperty('--velk-sheet-height', entries[0].borderBoxSize[0].blockSize + 'px');
    }).observe(sheet, { box: 'border-box' });
  }

  // The sheet's own width, taken before it is ever fitted (its paper only changes with a reload).
  var naturalSheetWidth = 0;
  // The fit last told to the application.
  var postedFit = null;

  // A page area narrower than the sheet (the smallest window beside the inspector) would have
  // to be scrolled sideways for every line: the sheet is laid out smaller, just enough to lie
  // between the workspace's side paddings, and the chosen zoom scales that as it scales the
  // sheet of a wide window. A wide enough page keeps the sheet at its true size.
  function fitSheetToWidth() {
    var stage = document.getElementById('zoom-stage');
    var sheet = document.getElementById('page-sheet');
    var workspace = document.getElementById('workspace');
    if (!stage || !sheet || !workspace) {
      return;
    }
    if (naturalSheetWidth <= 0) {
      naturalSheetWidth = sheet.offsetWidth;
    }
    var padding = getComputedStyle(workspace);
    var room = document.documentElement.clientWidth - parseFloat(padding.paddingLeft) - parseFloat(padding.paddingRight);
    var fit = room > 0 && naturalSheetWidth > room ? Number((room / naturalSheetWidth).toFixed(4)) : 1;
    stage.style.zoom = fit < 1 ? String(fit) : '';
    // The zoom the sheet is drawn at, which the application shows, is the chosen one times this.
    if (fit !== postedFit) {
      postedFit = fit;
      post('sheetFitted', { scale: fit });
    }
  }

  // The share of its own size that the sheet is laid out at to fit a narrow page (1 when it fits).
  function stageFit() {
    var stage = document.getElementById('zoom-stage');
    return (stage && parseFloat(stage.style.zoom)) || 1;
  }

  // ---- Boxes on the sheet ------------------------------------------------------------------
  // The sheet is drawn scaled twice: by the chosen zoom, a transform of the stage, and by the
  // fit to a narrow page, the stage's CSS zoom. The engine gives the box of anything on the
  // sheet with the transform but in the stage's own pixels, before the fit (its CSS zoom
  // divides the boxes inside by the zoom), while pointer events and the engine's hit tests
  // (caretRangeFromPoint) speak the window's pixels. Whatever compares the pointer with a box
  // on the sheet, or reads a length off the sheet, takes the box from here.

  // An element's box on the sheet in the window's pixels, the pointer's.
  function windowBoxOf(element) {
    var box = element.getBoundingClientRect();
    var fit = stageFit();
    return new DOMRect(box.x * fit, box.y * fit, box.width * fit, box.height * fit);
  }

  // An element's size on the sheet in the sheet's own pixels, as the page lays it out before
  // the zoom and the fit; the zoom is the one drawn now, also while its transition runs.
  function sheetSizeOf(element) {
    var box = element.getBoundingClientRect();
    var stage = document.getElementById('zoom-stage');
    var scale = stage ? new DOMMatrix(getComputedStyle(stage).transform).a || 1 : 1;
    return { width: box.width / scale, height: box.height / scale };
  }

  function setDarkPaper(enabled) {
    document.body.classList.toggle('dark-paper', !!enabled);
  }

  // ---- Snapshot -------------------------------------------------------------------------

  // Styles read once and kept (below) are bounded in number, so that a long session of varied
  // pastes cannot grow them without end.
  var MAX_KEPT_STYLES = 4096;

  // What a paragraph's inline style says of its family, size and alignment, read once for each
  // distinct style attribute (the paragraphs of a document share a handful).
  var paragraphStyles = new Map();

  function paragraphStyleOf(element) {
    var key = element.getAttribute('style') || '';
    var values = paragraphStyles.get(key);
    if (values === undefined) {
      if (paragraphStyles.size >= MAX_KEPT_STYLES) {
        paragraphStyles.clear();
      }
      var style = element.style;
      values = { family: firstFamilyName(style.fontFamily), fontSize: style.fontSize, textAlign: style.textAlign };
      paragraphStyles.set(key, values);
    }
    return values;
  }

  function paragraphFamily(element) {
    var family = paragraphStyleOf(element).family;
    return family || DEFAULT_FAMILY;
  }

  function paragraphSize(element) {
    var fontSize = paragraphStyleOf(element).fontSize;
    var size = fontSize ? cssPxToPt(fontSize) : DEFAULT_SIZE;
    return size > 0 ? size : 12;
  }

  function alignmentOf(element) {
    switch (paragraphStyleOf(element).textAlign) {
      case 'center': return 1;
      case 'right': return 2;
      case 'justify': return 3;
      case 'left': return 0;
    }
    var code = integerOf(element.getAttribute('data-udf-align'));
    return isNaN(code) ? 0 : code;
  }

  function numberAttribute(element, name, fallback, zeroMeansDefault) {
    var value = numberOf(element.getAttribute(name));
    if (!isFinite(value) || (zeroMeansDefault && value === 0)) {
      return fallback;
    }
    return value;
  }

  function integerAttribute(element, name, fallback, zeroMeansDefault) {
    var value = integerOf(element.getAttribute(name));
    if (isNaN(value) || (zeroMeansDefault && value === 0)) {
      return fallback;
    }
    return value;
  }

  // A run states only what differs from what the application reads for a missing key (no
  // style, no colour): most runs are plain, and the snapshot of a long document is mostly runs.
  function textInline(text, ctx) {
    var run = { kind: 'text', text: text, family: ctx.family, size: ctx.size };
    if (ctx.bold) { run.bold = true; }
    if (ctx.italic) { run.italic = true; }
    if (ctx.underline) { run.underline = true; }
    if (ctx.strikethrough) { run.strikethrough = true; }
    if (ctx.isSubscript) { run.isSubscript = true; }
    if (ctx.isSuperscript) { run.isSuperscript = true; }
    if (ctx.foreground) { run.foreground = ctx.foreground; }
    if (ctx.background) { run.background = ctx.background; }
    if (ctx.resolver) { run.resolver = ctx.resolver; }
    if (ctx.preserved) { run.preservedAttributes = ctx.preserved; }
    return run;
  }

  function fieldInline(node, fieldName, ctx) {
    var field = {
      kind: 'field', fieldName: fieldName, fieldType: node.getAttribute('data-udf-field-type') || 'text',
      text: node.textContent, family: ctx.family, size: ctx.size
    };
    if (ctx.bold) { field.bold = true; }
    if (ctx.italic) { field.italic = true; }
    if (ctx.underline) { field.underline = true; }
    if (ctx.foreground) { field.foreground = ctx.foreground; }
    var preserved = preservedAttributesOf(node.getAttribute('data-udf-preserved'));
    if (preserved !== null) { field.preservedAttributes = preserved; }
    return field;
  }

  // A picture keeps the attributes of its file element that the page does not show (its
  // description, a name UYAP gave it), as a tab does.
  function imageInline(node) {
    var image = {
      kind: 'image', imageData: node.getAttribute('src') || '',
      width: imageLength(node, 'data-udf-width', 'width'), height: imageLength(node, 'data-udf-height', 'height')
    };
    var preserved = preservedAttributesOf(node.getAttribute('data-udf-preserved'));
    if (preserved !== null) { image.preservedAttributes = preserved; }
    return image;
  }

  // A space element stands for white space. What the engine typed into one (a key at its edge
  // goes into it) is text beside the space, in the formatting it shows there (the line's own, or
  // that of a run typed in beside a field); a file's space element that covered letters from the
  // start keeps them.
  function spaceInlines(node, ctx) {
    var preserved = preservedAttributesOf(node.getAttribute('data-udf-preserved'));
    var spaceOf = function (text) {
      var space = { kind: 'space', text: text, family: ctx.family, size: ctx.size };
      if (preserved !== null) { space.preservedAttributes = preserved; }
      return space;
    };
    var text = node.textContent || ' ';
    if (node.getAttribute('data-udf-space-letters') === 'true') {
      return [spaceOf(text)];
    }
    if (node.firstChild === null || (node.firstChild === node.lastChild && node.firstChild.nodeType === 3)) {
      return (text.match(/\s+|\S+/g) || [' ']).map(function (piece) {
        return /\S/.test(piece) ? textInline(piece, ctx) : spaceOf(piece);
      });
    }
    var inlines = [];
    var walker = document.createTreeWalker(node, NodeFilter.SHOW_TEXT, null);
    while (walker.nextNode()) {
      var textNode = walker.currentNode;
      var pieces = textNode.nodeValue.match(/\s+|\S+/g) || [];
      var within = runContextWithin(node, textNode, ctx);
      pieces.forEach(function (piece) {
        inlines.push(/\S/.test(piece) ? textInline(piece, within) : spaceOf(piece));
      });
    }
    return inlines.length ? inlines : [spaceOf(' ')];
  }

  // A run's element states what the page does not show of the run (its style name and the
  // attributes the model keeps unread); its text, and text typed into it, keeps them.
  function runContext(element, ctx) {
    var resolver = element.getAttribute('data-udf-resolver');
    var preserved = preservedAttributesOf(element.getAttribute('data-udf-preserved'));
    if (resolver === null && preserved === null) {
      return ctx;
    }
    var inner = Object.assign({}, ctx);
    if (resolver !== null) { inner.resolver = resolver; }
    if (preserved !== null) { inner.preserved = preserved; }
    return inner;
  }

  // A tab element keeps its own font and the attributes of its file element that the page
  // does not show, so that a save after editing its paragraph writes them again. Its style
  // also holds the width the tab layout gives it, different for nearly every box, so it is read
  // here rather than through the shared reading of styles, and only when it names a font.
  function tabElementInline(box, ctx) {
    var tab = { kind: 'tab', family: ctx.family, size: ctx.size };
    var lines = { bold: ctx.bold, italic: ctx.italic, underline: ctx.underline, strikethrough: ctx.strikethrough };
    if ((box.getAttribute('style') || '').indexOf('font-') >= 0) {
      tab.family = firstFamilyName(box.style.fontFamily) || ctx.family;
      var size = Math.round(cssPxToPt(box.style.fontSize) * 10) / 10;
      if (size > 0) { tab.size = size; }
      var weight = box.style.fontWeight;
      var decoration = box.style.textDecorationLine || box.style.textDecoration || '';
      lines.bold = lines.bold || weight === 'bold' || Number(weight) >= 600;
      lines.italic = lines.italic || box.style.fontStyle === 'italic';
      lines.underline = lines.underline || decoration.indexOf('underline') >= 0;
      lines.strikethrough = lines.strikethrough || decoration.indexOf('line-through') >= 0;
    }
    var preserved = withTabLines(preservedAttributesOf(box.getAttribute('data-udf-preserved')), lines);
    if (preserved !== null) { tab.preservedAttributes = preserved; }
    return tab;
  }

  // A tab element states its bold, italic and lines as attributes of its own, kept among those
  // the model does not read: the page shows a box in the face it stands in (a tab typed in a
  // bold line is bold), and its file element says so.
  function withTabLines(preserved, lines) {
    var names = Object.keys(lines).filter(function (name) { return lines[name]; });
    if (!names.length) {
      return preserved;
    }
    var pairs = (preserved || []).map(function (pair) { return pair.slice(); });
    names.forEach(function (name) {
      var pair = pairs.find(function (entry) { return entry[0] === name; });
      if (pair) {
        pair[1] = 'true';
      } else {
        pairs.push([name, 'true']);
      }
    });
    return pairs;
  }

  // The elements of a form repeat a few such texts: each is read once.
  var preservedTexts = new Map();

  // [[name, value], ...] as the page was given it; null for anything else.
  function preservedAttributesOf(text) {
    if (!text) {
      return null;
    }
    var known = preservedTexts.get(text);
    if (known !== undefined) {
      return known;
    }
    var pairs;
    try {
      pairs = JSON.parse(text);
    } catch (e) {
      pairs = null;
    }
    var wellFormed = Array.isArray(pairs) && pairs.every(function (pair) {
      return Array.isArray(pair) && pair.length === 2 && typeof pair[0] === 'string' && typeof pair[1] === 'string';
    });
    if (preservedTexts.size >= MAX_KEPT_STYLES) {
      preservedTexts.clear();
    }
    preservedTexts.set(text, wellFormed ? pairs : null);
    return wellFormed ? pairs : null;
  }

  // The run that closed the paragraph in the file (its element over the line feed): the page
  // shows nothing of it and hands it back as the paragraph's last run, without text, so that a
  // save writes the line's end as the file had it; in the paragraph's `family` and `size` unless
  // it states its own. Null when the paragraph states none.
  function closingRunOf(element, family, size) {
    var text = element.getAttribute('data-udf-closing-run');
    var values = null;
    try {
      values = text ? JSON.parse(text) : null;
    } catch (e) {
      values = null;
    }
    if (values === null || typeof values !== 'object' || Array.isArray(values)) {
      return null;
    }
    return Object.assign({ kind: 'text', text: '', family: family, size: size }, values);
  }

  // The paragraph's own family and size. An empty line shows its closing run's font and states
  // its own apart (data-udf-family, data-udf-size); a line that holds text is in the font it
  // shows, as the text typed into it is.
  function ownFontOf(element, ctx, lines) {
    var family = element.getAttribute('data-udf-family');
    var size = numberOf(element.getAttribute('data-udf-size'));
    var empty = lines.length === 1 && lines[0].length === 0;
    if (!empty || !family || !(size > 0)) {
      return { family: ctx.family, size: ctx.size };
    }
    return { family: family, size: size };
  }

  // An empty line is as high as its closing run's font makes it, as the court's editor shows
  // it: the line shows that font, and nothing in it states another (the engine starts a line
  // made by Enter with a copy of the run it was split from). Its own font stays stated apart.
  function showClosingRunOf(paragraph) {
    if (!paragraph || !paragraph.classList.contains('udf-p') || !isEmptyParagraph(paragraph)) {
      return;
    }
    var family = paragraph.getAttribute('data-udf-family') || paragraphFamily(paragraph);
    var size = numberOf(paragraph.getAttribute('data-udf-size')) || paragraphSize(paragraph);
    var closing = closingRunOf(paragraph, family, size);
    if (closing === null) {
      return;
    }
    if (paragraph.getAttribute('data-udf-family') === null && (closing.family !== family || closing.size !== size)) {
      paragraph.setAttribute('data-udf-family', family);
      paragraph.setAttribute('data-udf-size', String(size));
    }
    var shown = fontFamilyDeclaration(closing.family);
    if (paragraphFamily(paragraph) !== firstFamilyName(shown)) {
      paragraph.style.fontFamily = shown;
    }
    if (paragraphSize(paragraph) !== closing.size) {
      paragraph.style.fontSize = closing.size + 'pt';
    }
    Array.prototype.forEach.call(paragraph.querySelectorAll('[style], font[face]'), function (element) {
      element.style.removeProperty('font-family');
      element.style.removeProperty('font-size');
      element.removeAttribute('face');
    });
  }

  // Enter leaves the caret in the second of the two lines it makes; either may be empty.
  function showClosingRunsAfterEnter() {
    var paragraph = findClosestParagraph(anchorNode());
    if (paragraph) {
      showClosingRunOf(paragraph.previousElementSibling);
      showClosingRunOf(paragraph);
    }
  }

  // A picture of the file states the length the file gave it, none where the file gave none (an
  // empty attribute): the save keeps the file's picture as it was. A picture pasted or resized
  // here states the length it is shown at.
  function imageLength(image, attribute, boxSide) {
    var stated = image.getAttribute(attribute);
    if (stated === '') {
      return undefined;
    }
    var value = numberOf(stated);
    if (isFinite(value)) {
      return value;
    }
    return Math.round(sheetSizeOf(image)[boxSide] * 0.75);
  }

  // The formatting an element gives its content. An explicit normal weight, style or
  // decoration switches the flag off again, so that text that looks plain is saved plain.
  // The change depends on nothing but the element's tag and its style, face and color
  // attributes, and a long document repeats a few of those in every paragraph: reading the
  // inline style is most of a snapshot's time, so each distinct element is read once.
  function innerContext(element, ctx, onlyStyle) {
    var change = contextChangeOf(element, onlyStyle);
    return change === NO_CONTEXT_CHANGE ? ctx : Object.assign({}, ctx, change);
  }

  var NO_CONTEXT_CHANGE = {};
  var contextChanges = new Map();

  // `onlyStyle`: the element is known to have no attribute but its style. Each piece of the
  // key is preceded by its length, so that no two elements share a key by accident.
  function contextChangeOf(element, onlyStyle) {
    var style = element.getAttribute('style') || '';
    var key = element.tagName + ' ' + style.length + ':' + style;
    if (!onlyStyle) {
      var face = element.getAttribute('face') || '';
      key += ' ' + face.length + ':' + face + ' ' + (element.getAttribute('color') || '');
    }
    var change = contextChanges.get(key);
    if (change === undefined) {
      if (contextChanges.size >= MAX_KEPT_STYLES) {
        contextChanges.clear();
      }
      change = readContextChange(element);
      contextChanges.set(key, change);
    }
    return change;
  }

  // The values the element sets, each the last one set, as the content's formatting takes them.
  function readContextChange(element) {
    var change = {};
    var tag = element.tagName;
    var style = element.style;
    if (tag === 'B' || tag === 'STRONG') { change.bold = true; }
    if (tag === 'I' || tag === 'EM') { change.italic = true; }
    if (tag === 'U') { change.underline = true; }
    if (tag === 'S' || tag === 'STRIKE') { change.strikethrough = true; }
    if (tag === 'SUB') { change.isSubscript = true; }
    if (tag === 'SUP') { change.isSuperscript = true; }
    var weight = style.fontWeight;
    if (weight) {
      var numeric = Number(weight);
      if (weight === 'bold' || weight === 'bolder' || (isFinite(numeric) && numeric >= 600)) {
        change.bold = true;
      } else if (weight === 'normal' || weight === 'lighter' || (isFinite(numeric) && numeric < 600)) {
        change.bold = false;
      }
    }
    if (style.fontStyle === 'italic' || style.fontStyle === 'oblique') {
      change.italic = true;
    } else if (style.fontStyle === 'normal') {
      change.italic = false;
    }
    var decoration = style.textDecorationLine || style.textDecoration || '';
    if (decoration.indexOf('underline') >= 0) { change.underline = true; }
    if (decoration.indexOf('line-through') >= 0) { change.strikethrough = true; }
    if (/^none\b/.test(decoration)) {
      change.underline = false;
      change.strikethrough = false;
    }
    var family = firstFamilyName(style.fontFamily) || firstFamilyName(element.getAttribute('face'));
    if (family) { change.family = family; }
    var size = Math.round(cssPxToPt(style.fontSize) * 10) / 10;
    if (size > 0) { change.size = size; }
    var colour = style.color || element.getAttribute('color');
    if (colour) { change.foreground = colour; }
    var background = style.backgroundColor;
    if (background && background !== 'transparent' && background !== 'rgba(0, 0, 0, 0)') {
      change.background = background;
    }
    return Object.keys(change).length === 0 ? NO_CONTEXT_CHANGE : change;
  }

  // A field holds one value in one formatting, but the engine formats a field's value inside
  // the field (Ctrl+B on it wraps its text in a bold element): the value takes the formatting
  // its text shows at its start, within `ctx`, the field's own.
  function fieldValueContext(field, ctx) {
    if (field.firstChild && field.firstChild.nodeType === 3) {
      return ctx;
    }
    var text = edgeTextNode(field, false);
    return text ? contextWithin(field, text, ctx) : ctx;
  }

  // `ctx` changed by every element from below `outer` down to the one holding `node`.
  function contextWithin(outer, node, ctx) {
    elementsWithin(outer, node).forEach(function (element) {
      ctx = innerContext(element, ctx);
    });
    return ctx;
  }

  // The same, with the style names and unread attributes of the runs among those elements: text
  // typed into a space element in a run of its own keeps that run's.
  function runContextWithin(outer, node, ctx) {
    elementsWithin(outer, node).forEach(function (element) {
      ctx = runContext(element, innerContext(element, ctx));
    });
    return ctx;
  }

  // The elements from below `outer` down to the one holding `node`, outermost first.
  function elementsWithin(outer, node) {
    var chain = [];
    for (var up = node.parentNode; up && up !== outer; up = up.parentNode) {
      chain.unshift(up);
    }
    return chain;
  }

  // Most elements inside a paragraph are runs with a style attribute and no other: for them
  // every attribute asked for below reads as absent, and one look at the names saves asking
  // for each (asking is a good part of a long document's snapshot).
  function hasOnlyStyleAttribute(element) {
    var names = element.getAttributeNames();
    return names.length === 0 || (names.length === 1 && names[0] === 'style');
  }

  // Visits the inline content of `element` into `lines`: a list of inline lists, one more
  // for every line break, so that a soft break splits the paragraph.
  function collectInlines(element, ctx, lines) {
    // The run of this element that a tab box standing in it, and the text after the box, belong to;
    // so does text the engine typed as a node of its own beside the run's (on the empty line a line
    // feed that ends the run makes).
    var tabbedRun = null;
    for (var node = element.firstChild; node; node = node.nextSibling) {
      var current = lines[lines.length - 1];
      var joinsTabbedRun = tabbedRun !== null && current[current.length - 1] === tabbedRun;
      if (node.nodeType === 3) {
        if (node.nodeValue.length > 0) {
          var text = ctx.typedSpacesUnbroken ? withTypedSpaces(node.nodeValue) : node.nodeValue;
          if (joinsTabbedRun) {
            tabbedRun.text += text;
          } else {
            tabbedRun = textInline(text, ctx);
            current.push(tabbedRun);
          }
        }
        continue;
      }
      if (node.nodeType !== 1) {
        continue;
      }
      // A box inside a run is one of the run's tab characters; one of its own is a tab element.
      if (isTabBox(node) && node.getAttribute('data-udf-tab') !== 'true') {
        if (joinsTabbedRun) {
          tabbedRun.text += '\t';
        } else {
          tabbedRun = textInline('\t', ctx);
          current.push(tabbedRun);
        }
        continue;
      }
      tabbedRun = null;
      var onlyStyle = hasOnlyStyleAttribute(node);
      if (!onlyStyle && node.getAttribute('data-udf-marker') === 'true') {
        continue;
      }
      if (node.tagName === 'BR') {
        lines.push([]);
        continue;
      }
      if (!onlyStyle && node.getAttribute('data-udf-tab') === 'true') {
        current.push(tabElementInline(node, ctx));
        continue;
      }
      // A space or field may carry formatting of its own on its element.
      if (!onlyStyle && node.getAttribute('data-udf-space') === 'true') {
        Array.prototype.push.apply(current, spaceInlines(node, innerContext(node, ctx)));
        continue;
      }
      var fieldName = onlyStyle ? null : node.getAttribute('data-udf-field-name');
      if (fieldName) {
        current.push(fieldInline(node, fieldName, fieldValueContext(node, innerContext(node, ctx))));
        continue;
      }
      if (node.tagName === 'IMG') {
        current.push(imageInline(node));
        continue;
      }
      var inner = innerContext(node, ctx, onlyStyle);
      collectInlines(node, onlyStyle ? inner : runContext(node, inner), lines);
    }
  }

  // The formatting a paragraph element gives the text standing directly in it.
  function paragraphContext(element) {
    return {
      family: paragraphFamily(element), size: paragraphSize(element), bold: false, italic: false, underline: false,
      strikethrough: false, isSubscript: false, isSuperscript: false, foreground: null, background: null,
      typedSpacesUnbroken: !element.classList.contains('udf-p')
    };
  }

  // Where white space collapses (text typed outside the document's own paragraphs: after a table
  // that ends the body, or in a paragraph the engine made for it) the engine writes each typed
  // space that would collapse as a no-break space. There the no-break spaces are the spaces the
  // user typed; the document's own text stands in its paragraphs, which keep white space as it
  // is, so a no-break space of the file stays one.
  function withTypedSpaces(text) {
    return text.replace(/\u00a0/g, ' ');
  }

  // One paragraph element gives one paragraph per line: a line break that is not the
  // placeholder closing the element starts the next paragraph with the same attributes.
  function serializeParagraphElement(element) {
    var ctx = paragraphContext(element);
    var lines = [[]];
    collectInlines(element, ctx, lines);
    if (lines.length > 1 && lines[lines.length - 1].length === 0) {
      lines.pop();
    }
    var own = ownFontOf(element, ctx, lines);
    var closing = closingRunOf(element, own.family, own.size);
    if (closing !== null) {
      lines[lines.length - 1].push(closing);
    }
    var values = paragraphValues(element, own.family, own.size);
    return lines.map(function (inlines, index) {
      var paragraph = index === 0 ? values : Object.assign({}, values);
      paragraph.inlines = inlines;
      return paragraph;
    });
  }

  // The paragraph's own values, each left out where it equals what the application reads
  // for a missing key (left, no indent or space, not a list item, level 0).
  function paragraphValues(element, family, size) {
    var values = {};
    var numbers = {
      alignment: alignmentOf(element),
      leftIndent: numberAttribute(element, 'data-udf-left-indent', 0, false),
      rightIndent: numberAttribute(element, 'data-udf-right-indent', 0, false),
      firstLineIndent: numberAttribute(element, 'data-udf-first-indent', 0, false),
      hanging: numberAttribute(element, 'data-udf-hanging', 0, false)
    };
    for (var key in numbers) {
      if (numbers[key] !== 0) { values[key] = numbers[key]; }
    }
    values.lineSpacing = numberAttribute(element, 'data-udf-line-spacing', 1.15, true);
    var spaceAbove = numberAttribute(element, 'data-udf-space-above', 0, false);
    if (spaceAbove !== 0) { values.spaceAbove = spaceAbove; }
    var spaceBelow = numberAttribute(element, 'data-udf-space-below', 4, false);
    if (spaceBelow !== 0) { values.spaceBelow = spaceBelow; }
    if (element.getAttribute('data-udf-numbered') === 'true') { values.numbered = true; }
    var numberType = element.getAttribute('data-udf-number-type');
    if (numberType !== null) { values.numberType = numberType; }
    if (element.getAttribute('data-udf-bulleted') === 'true') { values.bulleted = true; }
    var bulletType = element.getAttribute('data-udf-bullet-type');
    if (bulletType !== null) { values.bulletType = bulletType; }
    var listId = integerAttribute(element, 'data-udf-list-id', null, true);
    if (listId !== null) { values.listId = listId; }
    var listLevel = integerAttribute(element, 'data-udf-list-level', 0, false);
    if (listLevel !== 0) { values.listLevel = listLevel; }
    values.family = family;
    values.size = size;
    var tabSet = element.getAttribute('data-udf-tab-set');
    if (tabSet !== null) { values.tabSet = tabSet; }
    var resolver = element.getAttribute('data-udf-resolver');
    if (resolver !== null) { values.resolver = resolver; }
    var preserved = preservedAttributesOf(element.getAttribute('data-udf-preserved'));
    if (preserved !== null) { values.preservedAttributes = preserved; }
    // Where the file put the line feed, and the digest of the paragraph it was put in: the
    // application lays out as the file did only a paragraph that still has that digest.
    var lineFeed = element.getAttribute('data-udf-line-feed');
    if (lineFeed !== null) {
      values.lineFeed = lineFeed;
      values.lineFeedDigest = element.getAttribute('data-udf-line-feed-digest') || '';
    }
    return values;
  }

  function positiveInteger(text) {
    var value = integerOf(text);
    return isNaN(value) || value === 0 ? 1 : value;
  }

  function serializeCell(cell) {
    var vertical = cell.style.verticalAlign;
    var fill = cell.getAttribute('data-udf-fill-color') || cell.style.backgroundColor || null;
    var borderText = cell.getAttribute('data-udf-border-spec');
    var borderMask = borderText === null ? 15 : integerOf(borderText);
    return withoutDefaults({
      colSpan: positiveInteger(cell.getAttribute('colspan')),
      rowSpan: positiveInteger(cell.getAttribute('rowspan')),
      verticalAlign: vertical === 'middle' ? 'vcenter' : (vertical || 'top'),
      fillColor: fill,
      border: cell.getAttribute('data-udf-border') || 'borderCell',
      borderStyle: cell.getAttribute('data-udf-border-style') || 'borderStyle-solid',
      borderWidth: numberAttribute(cell, 'data-udf-border-width', 0.75, true),
      borderColor: cell.getAttribute('data-udf-border-color') || '#000000',
      borderSpec: isNaN(borderMask) ? null : borderMask,
      blocks: serializeContainer(cell),
      preservedAttributes: preservedAttributesOf(cell.getAttribute('data-udf-preserved'))
    }, CELL_DEFAULTS);
  }

  // What the application reads for a missing key of a cell or a row; values equal to these
  // (and nulls) are left out.
  var CELL_DEFAULTS = {
    colSpan: 1, rowSpan: 1, verticalAlign: 'top', border: 'borderCell', borderStyle: 'borderStyle-solid',
    borderWidth: 0.75, borderColor: '#000000', borderSpec: 15
  };
  var ROW_DEFAULTS = { rowType: 'dataRow' };

  function withoutDefaults(object, defaults) {
    var out = {};
    for (var key in object) {
      var value = object[key];
      if (value !== null && value !== undefined && value !== defaults[key]) {
        out[key] = value;
      }
    }
    return out;
  }

  function cellColumnSpan(cell) {
    return cell.colSpan === undefined ? 1 : cell.colSpan;
  }

  function serializeTableElement(table) {
    var rows = ownRows(table).map(function (row) {
      var height = row.style.height ? cssPxToPt(row.style.height) : numberAttribute(row, 'data-udf-row-height', null, false);
      return withoutDefaults({
        rowName: row.getAttribute('data-udf-row-name'),
        rowType: row.getAttribute('data-udf-row-type') || 'dataRow',
        height: height,
        border: row.getAttribute('data-udf-row-border'),
        cells: ownCells(row).map(serializeCell),
        preservedAttributes: preservedAttributesOf(row.getAttribute('data-udf-preserved'))
      }, ROW_DEFAULTS);
    });
    var columnCount = 1;
    rows.forEach(function (row) {
      var sum = row.cells.reduce(function (total, cell) { return total + cellColumnSpan(cell); }, 0);
      columnCount = Math.max(columnCount, sum);
    });
    var spans = (table.getAttribute('data-udf-col-spans') || '').split(',').map(function (part) {
      return numberOf(part.trim());
    }).filter(function (value) { return value > 0; });
    var values = {
      tableName: table.getAttribute('data-udf-table-name') || 'Sabit',
      columnCount: columnCount,
      columnSpans: spans.length === columnCount ? spans : [],
      border: table.getAttribute('data-udf-border') || 'borderCell',
      rows: rows
    };
    var preserved = preservedAttributesOf(table.getAttribute('data-udf-preserved'));
    if (preserved !== null) { values.preservedAttributes = preserved; }
    return values;
  }

  function paragraphBlocks(paragraphs) {
    return paragraphs.map(function (paragraph) { return { kind: 'paragraph', paragraph: paragraph }; });
  }

  function serializeList(list, blocks) {
    var ordered = list.tagName === 'OL';
    for (var item = list.firstElementChild; item; item = item.nextElementSibling) {
      serializeParagraphElement(item).forEach(function (paragraph) {
        paragraph.numbered = ordered;
        paragraph.numberType = ordered ? 'NUMBER_TYPE_NUMBER_DOT' : null;
        paragraph.bulleted = !ordered;
        paragraph.bulletType = ordered ? null : 'BULLET_TYPE_ELLIPSE';
        blocks.push({ kind: 'paragraph', paragraph: paragraph });
      });
    }
  }

  // `loadedReference`, when given, may name an element instead of it being read (a block
  // unchanged since the load; see below).
  // Groups of blocks are looked through: their blocks are the container's, in order.
  function serializeContainer(container, loadedReference) {
    var blocks = [];
    if (!container) {
      return blocks;
    }
    forEachBlockNode(container, function (node) {
      var reference = loadedReference ? loadedReference(node) : null;
      if (reference && reference.kind === 'loaded') {
        appendLoadedReference(blocks, reference);
        return;
      }
      Array.prototype.push.apply(blocks, reference ? reference.blocks : nodeBlocks(node));
    });
    return blocks;
  }

  // The blocks of one node standing among a zone's blocks.
  function nodeBlocks(node) {
    if (node.nodeType === 3) {
      return node.nodeValue.trim().length > 0 ? [{
        kind: 'paragraph',
        paragraph: {
          alignment: 0,
          inlines: [{ kind: 'text', text: withTypedSpaces(node.nodeValue), family: DEFAULT_FAMILY, size: DEFAULT_SIZE }]
        }
      }] : [];
    }
    if (node.nodeType !== 1) {
      return [];
    }
    if (node.getAttribute('data-udf-page-break') === 'true') {
      return [{ kind: 'pageBreak' }];
    }
    if (node.tagName === 'TABLE') {
      return [{ kind: 'table', table: serializeTableElement(node) }];
    }
    if (node.tagName === 'UL' || node.tagName === 'OL') {
      var blocks = [];
      serializeList(node, blocks);
      return blocks;
    }
    return paragraphBlocks(serializeParagraphElement(node));
  }

  function serializeSnapshot() {
    var header = document.getElementById('udf-header-zone');
    var footer = document.getElementById('udf-footer-zone');
    return JSON.stringify({
      headerBlocks: header ? serializeContainer(header) : null,
      bodyBlocks: serializeContainer(bodyZone()),
      footerBlocks: footer ? serializeContainer(footer) : null
    });
  }

  // ---- Snapshot of the blocks changed since the load -------------------------------------
  // Saving a long document after a few keystrokes need not read and send every block again.
  // The shell writes the stamp of this load and how many blocks it rendered into each zone;
  // each top-level element the load rendered remembers its index, and an observer marks every
  // such element that is changed, removed, moved or inserted. A snapshot from
  // serializeChangedBlocks names each remembered, unmarked element by its index and the
  // stamp (a run of them by the first index and a count); the application copies those blocks
  // from the document of the load with that very stamp and asks for the full snapshot when it
  // has no such load.
  var LOAD_STAMP = __VELKUDF_LOAD_STAMP__;
  var LOADED_BLOCK_COUNTS = __VELKUDF_LOADED_BLOCK_COUNTS__;
  // The index is an attribute, not script state: script state on every block of a long
  // document made typing markedly slower. A copy of a block (paste, drag, Enter) carries the
  // attribute, but a copy is always inserted, and insertion marks it changed. The mark is
  // script state on the few changed elements; an element that lost it with its script object
  // while out of the page was marked again when it was put back.
  var LOADED_INDEX_ATTRIBUTE = 'data-udf-load-index';
  var CHANGED_SINCE_LOAD = '__velkudfChangedSinceLoad';
  var loadedBlocksObserver = null;

  function isRenderedBlockElement(node) {
    return node.tagName === 'P' || node.tagName === 'TABLE' ||
      (node.tagName === 'DIV' && node.getAttribute('data-udf-page-break') === 'true');
  }

  // Remembers the zone's elements only when they are exactly the blocks the load rendered,
  // one element each in order; any other markup leaves the whole zone to be read in full.
  function rememberLoadedBlocks(zone, expectedCount) {
    var elements = [];
    for (var node = zone.firstChild; node; node = node.nextSibling) {
      if (node.nodeType === 3 && node.nodeValue.trim().length > 0) {
        return;
      }
      if (node.nodeType === 1) {
        if (!isRenderedBlockElement(node)) {
          return;
        }
        elements.push(node);
      }
    }
    if (elements.length !== expectedCount) {
      return;
    }
    elements.forEach(function (element, index) { element.setAttribute(LOADED_INDEX_ATTRIBUTE, String(index)); });
  }

  function zoneAndBlockOf(node) {
    for (var zone = node; zone; zone = zone.parentNode) {
      if (zone.nodeType === 1 && ZONE_IDS[zone.id] === true) {
        return { zone: zone, block: zone === node ? null : blockIn(zone, node) };
      }
    }
    return null;
  }

  // A node added to or removed from a zone's list of blocks; a group stands for every block
  // in it (a pasted group holds copies that carry their originals' indexes).
  function markAddedOrRemoved(node) {
    node[CHANGED_SINCE_LOAD] = true;
    if (node.nodeType === 1 && isBlockGroup(node)) {
      forEachBlockNode(node, function (block) { block[CHANGED_SINCE_LOAD] = true; });
    }
  }

  // A mutation inside a block marks that block. One on a zone's own list of blocks (its
  // children, its groups' children) marks what was added and removed there, so that a block
  // taken out and put back (drag, undo) is read again. A target no longer in a zone left its
  // block by a removal, and that removal marked the block it left. A group's own attributes
  // change nothing of the document.
  function markChangedBlocks(records) {
    for (var i = 0; i < records.length; i++) {
      var record = records[i];
      if (changesNothingSaved(record)) {
        continue;
      }
      var place = zoneAndBlockOf(record.target);
      if (!place) {
        continue;
      }
      if (place.block) {
        place.block[CHANGED_SINCE_LOAD] = true;
        contentEdition++;
        continue;
      }
      if (record.type === 'childList') {
        for (var a = 0; a < record.addedNodes.length; a++) { markAddedOrRemoved(record.addedNodes[a]); }
        for (var r = 0; r < record.removedNodes.length; r++) { markAddedOrRemoved(record.removedNodes[r]); }
        contentEdition++;
      }
    }
  }

  function isListMarker(node) {
    return node.nodeType === 1 && node.getAttribute('data-udf-marker') === 'true';
  }

  function onlyListMarkers(nodes) {
    return Array.prototype.every.call(nodes, isListMarker);
  }

  // What the page changes of a block without changing what the snapshot reads of it: the tab
  // layout's widths, the list labels, an element made editable or not for a moment, the mark of
  // a selected picture.
  function changesNothingSaved(record) {
    if (isTabWidthChange(record)) {
      return true;
    }
    if (record.type === 'attributes') {
      return record.attributeName === 'contenteditable' || (record.attributeName === 'class' && record.target.tagName === 'IMG');
    }
    var element = record.target.nodeType === 1 ? record.target : record.target.parentNode;
    if (element && element.closest && element.closest('[data-udf-marker]') !== null) {
      return true;
    }
    return record.type === 'childList' && onlyListMarkers(record.addedNodes) && onlyListMarkers(record.removedNodes);
  }

  function watchLoadedBlocks() {
    if (!LOAD_STAMP || typeof MutationObserver === 'undefined') {
      groupBodyBlocks(bodyZone());
      return;
    }
    loadedBlocksObserver = new MutationObserver(markChangedBlocks);
    Object.keys(ZONE_IDS).forEach(function (id) {
      var zone = document.getElementById(id);
      if (zone) {
        rememberLoadedBlocks(zone, LOADED_BLOCK_COUNTS[id]);
      }
    });
    // Grouping moves blocks but changes none.
    groupBodyBlocks(bodyZone());
    Object.keys(ZONE_IDS).forEach(function (id) {
      var zone = document.getElementById(id);
      if (zone) {
        loadedBlocksObserver.observe(zone, { childList: true, subtree: true, characterData: true, attributes: true });
      }
    });
    savedSnapshot = SHOWS_SAVED_CONTENT ? changedBlocksText() : null;
  }

  // A remembered element unchanged since the load, or changed and changed back, is named by its
  // index; a changed one that was read to tell gives the blocks read.
  function loadedBlockReference(node) {
    if (node.nodeType !== 1) {
      return null;
    }
    var text = node.getAttribute(LOADED_INDEX_ATTRIBUTE);
    var index = text === null ? NaN : integerOf(text);
    if (isNaN(index)) {
      return null;
    }
    if (node[CHANGED_SINCE_LOAD] === true) {
      var asLoaded = loadedStates.get(node);
      if (asLoaded === undefined) {
        return null;
      }
      var blocks = nodeBlocks(node);
      if (JSON.stringify(blocks) !== asLoaded) {
        return { blocks: blocks };
      }
    }
    return { kind: 'loaded', index: index };
  }

  // Untouched blocks mostly come in long runs: one reference with a count names a run.
  function appendLoadedReference(blocks, reference) {
    var last = blocks[blocks.length - 1];
    if (last && last.kind === 'loaded' && last.index + (last.count || 1) === reference.index) {
      last.count = (last.count || 1) + 1;
    } else {
      blocks.push(reference);
    }
  }

  function serializeChangedBlocks() {
    if (!loadedBlocksObserver) {
      return serializeSnapshot();
    }
    // Mutations of this very task have not been delivered yet.
    markChangedBlocks(loadedBlocksObserver.takeRecords());
    return changedBlocksText();
  }

  function changedBlocksText() {
    var header = document.getElementById('udf-header-zone');
    var footer = document.getElementById('udf-footer-zone');
    return JSON.stringify({
      loadStamp: LOAD_STAMP,
      headerBlocks: header ? serializeContainer(header, loadedBlockReference) : null,
      bodyBlocks: serializeContainer(bodyZone(), loadedBlockReference),
      footerBlocks: footer ? serializeContainer(footer, loadedBlockReference) : null
    });
  }

  // ---- Content as saved --------------------------------------------------------------------
  // The page tells when its content is again what the file holds: the document as loaded, when
  // the application says that it is the saved one, or as last saved. An undo or redo, the one
  // way back to it, compares the changed-blocks snapshot of the content then with the one of the
  // content as saved. For that, and so that a save writes a block edited and edited back as the
  // file had it, a remembered element is read just before its first change (loadedStates), and
  // named by its index again while it gives the same blocks.
  var SHOWS_SAVED_CONTENT = __VELKUDF_SHOWS_SAVED_CONTENT__;
  var loadedStates = new WeakMap();
  // The changed-blocks snapshot of the content as saved; null when the page cannot tell it.
  var savedSnapshot = null;
  // Counts the changes of blocks, and holds the count at the application's last pull.
  var contentEdition = 0;
  var editionAtPull = 0;
  var historyStepToCompare = false;

  function noteLoadedState(block) {
    if (block && block.nodeType === 1 && block[CHANGED_SINCE_LOAD] !== true && !loadedStates.has(block) &&
        block.getAttribute(LOADED_INDEX_ATTRIBUTE) !== null) {
      loadedStates.set(block, JSON.stringify(nodeBlocks(block)));
    }
  }

  // The blocks of the zone that `range` touches, from the one it starts in.
  function noteLoadedStatesIn(range) {
    var place = zoneAndBlockOf(range.startContainer);
    if (!place) {
      return;
    }
    if (!place.block) {
      forEachBlockNode(place.zone, function (node) {
        if (range.intersectsNode(node)) {
          noteLoadedState(node);
        }
      });
      return;
    }
    for (var block = place.block; block && range.intersectsNode(block); block = adjacentBlock(place.zone, block, true)) {
      noteLoadedState(block);
    }
  }

  // Before an edit: the blocks of the selection and of what the edit says it changes (a
  // Backspace at a paragraph's start changes the paragraph before).
  function noteBlocksBeforeEdit(event) {
    if (!loadedBlocksObserver) {
      return;
    }
    markChangedBlocks(loadedBlocksObserver.takeRecords());
    var selection = window.getSelection();
    if (selection && selection.rangeCount > 0) {
      noteLoadedStatesIn(selection.getRangeAt(0));
    }
    var targets = event && event.getTargetRanges ? event.getTargetRanges() : [];
    targets.forEach(function (target) {
      var range = document.createRange();
      try {
        range.setStart(target.startContainer, target.startOffset);
        range.setEnd(target.endContainer, target.endOffset);
      } catch (e) {
        return;
      }
      noteLoadedStatesIn(range);
    });
  }

  function notePull() {
    if (loadedBlocksObserver) {
      markChangedBlocks(loadedBlocksObserver.takeRecords());
      editionAtPull = contentEdition;
    }
  }

  // The application saved what its last pull read: that is the content as saved, unless the
  // page has changed since. The typing in progress ends there, so that one undo does not take
  // back keys from before and after the save together, past the content saved.
  function markSaved() {
    if (!loadedBlocksObserver) {
      return;
    }
    markChangedBlocks(loadedBlocksObserver.takeRecords());
    savedSnapshot = contentEdition === editionAtPull ? changedBlocksText() : null;
    var selection = window.getSelection();
    if (selection && selection.rangeCount > 0) {
      var range = selection.getRangeAt(0);
      selection.removeAllRanges();
      selection.addRange(range);
    }
  }

  function noteHistoryStep(event) {
    if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo') {
      historyStepToCompare = true;
    }
  }

  // Whether the content differs from the content as saved: any edit but an undo or redo changes
  // it, and those are compared.
  function modifiedSinceSaved() {
    if (!historyStepToCompare) {
      return true;
    }
    historyStepToCompare = false;
    if (savedSnapshot === null) {
      return true;
    }
    markChangedBlocks(loadedBlocksObserver.takeRecords());
    return changedBlocksText() !== savedSnapshot;
  }

  // ---- Typing beside a field ---------------------------------------------------------------
  // The court's system fills a field's value from its own data, so text typed into a field is
  // lost there. A caret at either edge of a field's value therefore types outside the field,
  // into the run beside it when there is one; only a caret inside the value changes the value.
  // The engine would take the edge for the field's own and type into it: for the one key the
  // field is not editable, so that the caret cannot be put back into it. Enter at the end of a
  // line's last field likewise starts the new line outside the field, which the engine would
  // otherwise begin with an empty copy of the field: a second field that the court's system
  // would fill again. (Elsewhere Enter splits the line beside the field and copies nothing.)

  function fieldOf(node) {
    for (; node && node.nodeType !== 9; node = node.parentNode) {
      if (node.nodeType === 1) {
        if (node.getAttribute('data-udf-field-name')) {
          return node;
        }
        if (node.tagName === 'P' || ZONE_IDS[node.id] === true) {
          return null;
        }
      }
    }
    return null;
  }

  // Whether (node, offset) stands at the very start or end of the field's text.
  function isAtFieldEdge(field, node, offset, atEnd) {
    var range = document.createRange();
    range.selectNodeContents(field);
    if (atEnd) {
      range.setStart(node, offset);
    } else {
      range.setEnd(node, offset);
    }
    return range.toString().length === 0;
  }

  // A run beside a field is an element with nothing but formatting and text of its own.
  function isPlainRun(node) {
    return node.nodeType === 1 && node.tagName === 'SPAN' && !isTabBox(node) && !node.getAttribute('data-udf-field-name') &&
      node.getAttribute('data-udf-space') !== 'true' && node.getAttribute('data-udf-marker') !== 'true';
  }

  function edgeTextNode(node, atEnd) {
    var walker = document.createTreeWalker(node, NodeFilter.SHOW_TEXT, null);
    if (!atEnd) {
      return walker.nextNode();
    }
    var last = null;
    while (walker.nextNode()) {
      last = walker.currentNode;
    }
    return last;
  }

  // The text next to the field that text typed at its edge joins: the text or run beside it. Text
  // typed after a field takes the field's formatting, so it joins the run after the field only
  // when that run looks the same; text typed before a field takes the formatting of the run
  // before it.
  function textBesideField(field, after) {
    var neighbour = after ? field.nextSibling : field.previousSibling;
    var text = neighbour && neighbour.nodeType === 3 ? neighbour : (neighbour && isPlainRun(neighbour) ? edgeTextNode(neighbour, !after) : null);
    if (text && after && !sameFormatting(formattingAt(text), formattingAt(edgeTextNode(field, false)))) {
      return null;
    }
    return text;
  }

  // Where text typed beside the field goes: into `text`, else the place beside the field.
  function besideField(field, after, text) {
    var range = document.createRange();
    if (text) {
      range.setStart(text, after ? 0 : text.nodeValue.length);
    } else if (after) {
      range.setStartAfter(field);
    } else {
      range.setStartBefore(field);
    }
    range.collapse(true);
    return range;
  }

  var FORMATTING_KEYS = ['family', 'size', 'bold', 'italic', 'underline', 'strikethrough', 'isSubscript', 'isSuperscript',
    'foreground', 'background'];

  // The formatting the snapshot gives a text node of a paragraph.
  function formattingAt(node) {
    var paragraph = findClosestParagraph(node);
    return paragraph ? contextWithin(paragraph, node, paragraphContext(paragraph)) : null;
  }

  function sameFormatting(a, b) {
    return a !== null && b !== null && FORMATTING_KEYS.every(function (key) { return a[key] === b[key]; });
  }

  // A run of `text` formatted as the field's value, without what makes the field one: the field's
  // own style and the elements that format its value.
  function runLikeField(field, text) {
    var run = document.createElement('span');
    var style = field.getAttribute('style');
    if (style) {
      run.setAttribute('style', style);
    }
    var value = edgeTextNode(field, false);
    var inner = run;
    (value ? elementsWithin(field, value) : []).forEach(function (element) {
      inner = inner.appendChild(element.cloneNode(false));
    });
    inner.textContent = text;
    return run;
  }

  // Types `text` as a run of its own formatted like the field, at the selection beside it, as one
  // of the engine's edits; the caret stays at the run's end, so that the next keys go on in it.
  function typeRunLikeField(field, text) {
    var run = runLikeField(field, text);
    editCommand('insertHTML', false, run.outerHTML);
    var selection = window.getSelection();
    var at = selection.rangeCount ? selection.getRangeAt(0) : null;
    var before = at && at.startContainer.nodeType === 1 ? at.startContainer.childNodes[at.startOffset - 1] : null;
    var typed = before && before.nodeType === 1 ? edgeTextNode(before, true) : null;
    if (typed) {
      var caret = document.createRange();
      caret.setStart(typed, typed.nodeValue.length);
      selection.removeAllRanges();
      selection.addRange(caret);
    }
  }

  // Whether nothing with text follows `field` on its line.
  function endsItsLine(field) {
    for (var node = field.nextSibling; node; node = node.nextSibling) {
      if ((node.textContent || '').length > 0) {
        return false;
      }
    }
    return true;
  }

  var LINE_BREAKS = { insertParagraph: true, insertLineBreak: true };

  // Whether the input at (node, offset) in `field` goes beside the field: text at either edge, a
  // line break at the end of the line's last field.
  function goesBesideField(inputType, field, node, offset, atEnd) {
    if (inputType === 'insertText') {
      return atEnd || isAtFieldEdge(field, node, offset, false);
    }
    return atEnd && endsItsLine(field);
  }

  function typeBesideField(event) {
    if (event.inputType !== 'insertText' && LINE_BREAKS[event.inputType] !== true) {
      return;
    }
    var selection = window.getSelection();
    if (!selection || selection.rangeCount === 0 || !selection.isCollapsed) {
      return;
    }
    var node = selection.anchorNode;
    var offset = selection.anchorOffset;
    var field = fieldOf(node);
    if (!field) {
      return;
    }
    var atEnd = isAtFieldEdge(field, node, offset, true);
    if (!goesBesideField(event.inputType, field, node, offset, atEnd)) {
      return;
    }
    field.setAttribute('contenteditable', 'false');
    var typing = event.inputType === 'insertText';
    var text = typing ? textBesideField(field, atEnd) : null;
    selection.removeAllRanges();
    selection.addRange(besideField(field, atEnd, text));
    var restore = function () {
      field.removeAttribute('contenteditable');
    };
    document.addEventListener('input', restore, { once: true });
    setTimeout(restore, 0);
    // The engine would type into the paragraph around the field, in the paragraph's formatting.
    if (typing && !text && event.data) {
      event.preventDefault();
      typeRunLikeField(field, event.data);
    }
  }

  // ---- Events ---------------------------------------------------------------------------

  function moveCaretInto(element, atEnd) {
    var range = document.createRange();
    range.selectNodeContents(element);
    range.collapse(!atEnd);
    var selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
  }

  function onTab(event) {
    event.preventDefault();
    var cell = findClosestCell(anchorNode());
    if (cell) {
      moveToNeighbourCell(cell, event.shiftKey);
      return;
    }
    var selection = window.getSelection();
    if (!selection.rangeCount || !findClosestParagraph(selection.anchorNode)) {
      return;
    }
    insertTabBox(selection);
    scheduleDirtyNotify();
  }

  // Tab in the table's last cell goes on into a new row below, as a table is filled in row by
  // row; Shift+Tab in its first cell stays.
  function moveToNeighbourCell(cell, backwards) {
    var cells = Array.prototype.slice.call(cell.closest('table').querySelectorAll('td, th'));
    var target = cells[cells.indexOf(cell) + (backwards ? -1 : 1)];
    if (target) {
      moveCaretInto(target, true);
      return;
    }
    if (!backwards) {
      moveCaretInto(ownCells(insertRowBeside(cell.closest('tr'), true))[0], false);
      changed();
    }
  }

  // A typed tab goes in as one of the engine's own edits, so that its undo and redo take the
  // box out and put it back in turn with the typing around it. The engine's HTML insertion
  // keeps a span with a style of its own (a bare one it may melt into the text around it),
  // but not always a lone span's class and attributes, and a box that is one piece it would
  // move out of the paragraph: both are given to the inserted span after, which its undo and
  // redo carry along as they carry the span itself.
  //
  // At a run's end the engine inserts markup beside the run, in the face of the paragraph: the
  // box goes in inside copies of the elements that give the text before the caret its face,
  // which the engine keeps, or states on the box, so that the tab takes that face as a typed
  // character does (and what is typed after it, see typeAfterTabBox).
  function insertTabBox(selection) {
    var face = selection.rangeCount ? faceBefore(selection.getRangeAt(0)) : null;
    editCommand('insertHTML', false, face ? inFace(INSERTED_TAB_MARKUP, face) : INSERTED_TAB_MARKUP);
    var box = insertedBoxBeforeCaret(selection);
    if (!box) {
      return;
    }
    makeTabElement(box, face);
    putCaretAfter(box, selection);
  }

  // What the engine types right after a tab box that stands beside the runs (a typed tab may:
  // the engine puts it there) it would type in the face of the paragraph: it goes into the text
  // after the box when that has the box's face, else in as a run in the box's face and of the
  // box's run, as one of the engine's edits, the caret at the run's end.
  var BOX_FACE_PROPERTIES = ['font-family', 'font-size', 'font-weight', 'font-style', 'text-decoration-line', 'color',
    'background-color'];

  function tabBoxBeforeCaret(selection) {
    if (!selection || selection.rangeCount === 0 || !selection.isCollapsed) {
      return null;
    }
    var range = selection.getRangeAt(0);
    var container = range.startContainer;
    var before = container.nodeType === 1 && range.startOffset > 0 ? container.childNodes[range.startOffset - 1] : null;
    return before && isTabBox(before) && before.getAttribute('data-udf-tab') === 'true' &&
      (before.getAttribute('style') || '').indexOf('font-') >= 0 ? before : null;
  }

  function typeInFaceOf(box, text, selection) {
    var run = document.createElement('span');
    BOX_FACE_PROPERTIES.forEach(function (name) {
      var value = box.style.getPropertyValue(name);
      if (value) {
        run.style.setProperty(name, value);
      }
    });
    var joined = runAttributesAfterTab(box);
    if (joined.resolver !== null) {
      run.setAttribute('data-udf-resolver', joined.resolver);
    }
    if (joined.preserved.length) {
      run.setAttribute('data-udf-preserved', JSON.stringify(joined.preserved));
    }
    run.textContent = text;
    editCommand('insertHTML', false, run.outerHTML);
    var at = selection.rangeCount ? selection.getRangeAt(0) : null;
    var typed = at && at.startContainer.nodeType === 3 ? at.startContainer : null;
    if (!typed && at && at.startOffset > 0) {
      var before = at.startContainer.childNodes[at.startOffset - 1];
      typed = before && before.nodeType === 1 ? edgeTextNode(before, true) : null;
    }
    if (typed) {
      var caret = document.createRange();
      caret.setStart(typed, typed.nodeValue.length);
      selection.removeAllRanges();
      selection.addRange(caret);
    }
  }

  // The formatting the snapshot gives text that the engine types at the collapsed `range`.
  function formattingTypedAt(range) {
    var container = range.startContainer;
    var paragraph = findClosestParagraph(container);
    if (!paragraph) {
      return null;
    }
    var ctx = paragraphContext(paragraph);
    if (container.nodeType === 3) {
      return contextWithin(paragraph, container, ctx);
    }
    if (container === paragraph) {
      return ctx;
    }
    return innerContext(container, contextWithin(paragraph, container, ctx));
  }

  // Whether text typed right after `box` goes in in its face: when the engine's text would
  // not, the caret moves into the text after the box that has its face, or the text is typed
  // as a run in it (true).
  function typesInFaceOf(box, selection) {
    var face = formattingAt(box.firstChild);
    var range = selection.getRangeAt(0);
    var next = range.startContainer.childNodes[range.startOffset];
    var following = next && next.nodeType === 3 ? next : (next && isPlainRun(next) ? edgeTextNode(next, false) : null);
    if (following && sameFormatting(formattingAt(following), face)) {
      var caret = document.createRange();
      caret.setStart(following, 0);
      selection.removeAllRanges();
      selection.addRange(caret);
      return false;
    }
    return !sameFormatting(formattingTypedAt(range), face);
  }

  function typeAfterTabBox(event) {
    if (event.inputType !== 'insertText' || !event.data || event.defaultPrevented) {
      return;
    }
    var selection = window.getSelection();
    var box = tabBoxBeforeCaret(selection);
    if (box && typesInFaceOf(box, selection)) {
      event.preventDefault();
      typeInFaceOf(box, event.data, selection);
    }
  }

  // Pasted text after a box: its first line in the box's face, as typed; the lines after it
  // go on from there.
  function insertTextAfterTabBox(text, selection) {
    var box = tabBoxBeforeCaret(selection);
    var firstLineEnd = text.indexOf('\n');
    var firstLine = firstLineEnd < 0 ? text : text.slice(0, firstLineEnd);
    if (box && firstLine && typesInFaceOf(box, selection)) {
      typeInFaceOf(box, firstLine, selection);
      text = firstLineEnd < 0 ? '' : text.slice(firstLineEnd);
    }
    if (text) {
      editCommand('insertText', false, text);
    }
  }

  // A line of plain text with its tabs as boxes, in the face at the caret, as one edit of the
  // engine; the caret after it, in that face.
  function insertTabbedLine(line, selection) {
    var face = selection.rangeCount ? faceBefore(selection.getRangeAt(0)) : null;
    var markup = line.split('\t').map(escapeAttribute).join(INSERTED_TAB_MARKUP);
    editCommand('insertHTML', false, face ? inFace(markup, face) : markup);
    var paragraph = selection.rangeCount ? findClosestParagraph(selection.anchorNode) : null;
    if (paragraph) {
      Array.prototype.filter.call(paragraph.getElementsByTagName('span'), isInsertedTab).forEach(function (box) {
        makeTabElement(box, face);
        moveCaretOutOf(box);
      });
    }
  }

  // The engine gives an inserted box the face it stands in but its lines (not inherited) only
  // at times: they are stated on the box, as a tab element of the file states them.
  function makeTabElement(box, face) {
    box.className = 'udf-tab';
    box.setAttribute('data-udf-tab', 'true');
    box.setAttribute('contenteditable', 'false');
    var joined = face ? tabAttributesOfRun(face) : null;
    if (joined) {
      box.setAttribute('data-udf-preserved', JSON.stringify(joined));
    }
    var lines = face ? formattingAt(face.text) : null;
    var shown = box.style.textDecorationLine || '';
    var wanted = [lines && lines.underline ? 'underline' : '', lines && lines.strikethrough ? 'line-through' : '']
      .filter(function (line) { return line && shown.indexOf(line) < 0; });
    if (wanted.length) {
      box.style.textDecorationLine = (shown && shown !== 'none' ? shown + ' ' : '') + wanted.join(' ');
    }
  }

  // A tab typed into a run is the run's: its element states the run's style name and the
  // attributes the model keeps unread of the run (a form label's header="true", a plain run's
  // bold="false"), as the court's editor writes a tab. Null for text that is no such run's.
  function tabAttributesOfRun(face) {
    var run = null;
    face.elements.forEach(function (element) {
      if (element.hasAttribute('data-udf-resolver') || element.hasAttribute('data-udf-preserved')) {
        run = element;
      }
    });
    if (!run) {
      return null;
    }
    var resolver = run.getAttribute('data-udf-resolver');
    var pairs = resolver !== null ? [['resolver', resolver]] : [];
    return pairs.concat(preservedAttributesOf(run.getAttribute('data-udf-preserved')) || []);
  }

  // The run that text typed after a tab box joins: the one the box is in (a typed tab states its
  // run's attributes as its own, and so does a tab element of the file), without the lines its
  // face states.
  var FACE_LINES = { bold: true, italic: true, underline: true, strikethrough: true, subscript: true, superscript: true };

  function runAttributesAfterTab(box) {
    var joined = { resolver: null, preserved: [] };
    (preservedAttributesOf(box.getAttribute('data-udf-preserved')) || []).forEach(function (pair) {
      var name = pair[0].toLowerCase();
      if (name === 'resolver') {
        joined.resolver = pair[1];
      } else if (!(FACE_LINES[name] === true && pair[1] === 'true')) {
        joined.preserved.push(pair);
      }
    });
    return joined;
  }

  // The box that an insertion ending at the caret put in: the caret stands in its en space or
  // after it, in the element that holds it or in one around that.
  function insertedBoxBeforeCaret(selection) {
    if (!selection.rangeCount) {
      return null;
    }
    var range = selection.getRangeAt(0);
    var node = range.startContainer;
    if (node.nodeType === 3) {
      node = node.parentNode;
    } else {
      node = range.startOffset > 0 ? node.childNodes[range.startOffset - 1] : null;
    }
    while (node && node.nodeType === 1 && !isBoxSpan(node)) {
      node = node.lastChild;
    }
    return node && node.nodeType === 1 ? node : null;
  }

  function isBoxSpan(node) {
    return node.tagName === 'SPAN' && node.childNodes.length === 1 && node.firstChild.nodeType === 3 &&
      node.firstChild.nodeValue === '\u2002';
  }

  // `markup` inside copies of the elements of `face`.
  function inFace(markup, face) {
    var holder = document.createElement('div');
    var inner = holder;
    face.elements.forEach(function (element) {
      inner = inner.appendChild(element.cloneNode(false));
    });
    inner.innerHTML = markup;
    return holder.innerHTML;
  }

  var FACE_TAGS = { B: true, STRONG: true, I: true, EM: true, U: true, S: true, STRIKE: true, SUB: true, SUP: true, FONT: true };

  // The text that a character typed at the caret would join, in its paragraph: the text at the
  // caret, else the last text before it (the en space of a tab box before it counts); and the
  // runs and formatting elements, outermost first, that it stands in (a box is not one). None
  // without such text.
  function faceBefore(range) {
    var paragraph = findClosestParagraph(range.startContainer);
    var text = paragraph ? textTypedInto(range, paragraph) : null;
    if (!text) {
      return null;
    }
    var elements = elementsWithin(paragraph, text).filter(function (element) {
      return FACE_TAGS[element.tagName] === true || isPlainRun(element);
    });
    return { text: text, elements: elements };
  }

  function textTypedInto(range, paragraph) {
    var node = range.startContainer;
    if (node.nodeType === 3 && !isTabBox(node.parentNode)) {
      return node;
    }
    var before = null;
    var walker = document.createTreeWalker(paragraph, NodeFilter.SHOW_TEXT, null);
    for (var text = walker.nextNode(); text && range.comparePoint(text, 0) < 0; text = walker.nextNode()) {
      before = text;
    }
    return before;
  }

  // ---- Lines joined -----------------------------------------------------------------------
  // Backspace at a line's start, or Delete at the end of the line before, joins the two lines. The
  // engine moves the second line's content as markup it writes anew from what the page shows, and
  // an element that holds all of that content (a line of one run) it writes as its look alone: the
  // run lost its style name and what the page keeps of it unread (a plain run's bold="false"). The
  // page joins the lines itself, as one edit of the engine: the two paragraphs give way to one with
  // the first line's paragraph attributes that holds copies of both lines' content. The line feed
  // left is the second line's, so the joined line ends as the second one did (its closing run).

  // The paragraph that (container, offset) starts: nothing that it shows stands before the point
  // (a list item's marker is not its text). Null for a point anywhere else.
  function paragraphStartedAt(container, offset) {
    var paragraph = findClosestParagraph(container);
    if (!paragraph || paragraph.tagName !== 'P') {
      return null;
    }
    var before = document.createRange();
    before.setStart(paragraph, 0);
    before.setEnd(container, offset);
    var shown = before.cloneContents();
    Array.prototype.forEach.call(shown.querySelectorAll('[data-udf-marker]'), function (marker) { marker.remove(); });
    return shown.textContent === '' && shown.querySelector('img') === null ? paragraph : null;
  }

  // The table cell or zone whose blocks the paragraph is one of.
  function blocksHolderOf(paragraph) {
    return paragraph.parentNode.closest('td, th, #udf-body-zone, #udf-header-zone, #udf-footer-zone');
  }

  // The input types that join the caret's line to the one before (false) or after it (true).
  var JOINING_INPUTS = {
    deleteContentBackward: false, deleteWordBackward: false, deleteContentForward: true, deleteWordForward: true
  };

  // The paragraph that (container, offset) ends: nothing that it shows stands after the point but
  // the line feed of a field that closes the line. Null for a point anywhere else.
  function paragraphEndedAt(container, offset) {
    var paragraph = findClosestParagraph(container);
    if (!paragraph || paragraph.tagName !== 'P') {
      return null;
    }
    var after = document.createRange();
    after.setStart(container, offset);
    after.setEnd(paragraph, paragraph.childNodes.length);
    var shown = after.cloneContents();
    return /^\n?$/.test(shown.textContent) && shown.querySelector('img') === null ? paragraph : null;
  }

  // The two lines that a Backspace (forward false) or a Delete with the caret of `selection`
  // joins: { first, second }; null at any other place, and beside anything but a line.
  function linesJoinedAt(selection, forward) {
    if (!selection || selection.rangeCount === 0 || !selection.isCollapsed) {
      return null;
    }
    // Most keys stand inside a text, with letters on the side they take from.
    var node = selection.anchorNode;
    var offset = selection.anchorOffset;
    if (node.nodeType === 3 && (forward ? offset < node.nodeValue.length - 1 : offset > 0)) {
      return null;
    }
    if (forward) {
      var first = paragraphEndedAt(node, offset);
      var next = first ? lineBeside(first, true) : null;
      return next ? { first: first, second: next } : null;
    }
    var second = paragraphStartedAt(node, offset);
    var previous = second ? lineBeside(second, false) : null;
    return previous ? { first: previous, second: second } : null;
  }

  // A copy of the line's content, without what holds an empty line open (a line break, in an
  // element of the engine's or not) and, in a second line, without its list label: the joined line
  // is the first line's item, if any.
  function lineContentCopy(line, withMarker) {
    var copy = document.createDocumentFragment();
    var empty = isEmptyParagraph(line);
    for (var child = line.firstChild; child; child = child.nextSibling) {
      if (isListMarker(child) ? withMarker : !empty) {
        copy.appendChild(child.cloneNode(true));
      }
    }
    dropClosingBreak(copy);
    return copy;
  }

  // Takes out of a copy of a line's content the line break that ends it.
  function dropClosingBreak(copy) {
    var breaks = copy.querySelectorAll('br');
    var last = breaks.length ? breaks[breaks.length - 1] : null;
    if (last && showsNothingAfter(copy, last)) {
      last.remove();
    }
  }

  function showsNothingAfter(copy, node) {
    var after = document.createRange();
    after.setStartAfter(node);
    after.setEnd(copy, copy.childNodes.length);
    var shown = after.cloneContents();
    return shown.textContent === '' && shown.querySelector('img') === null;
  }

  // A field that ends the first line over its line feed gives that line feed up: the second
  // line's is the joined line's.
  function giveUpFieldLineFeed(copy) {
    var last = copy.lastChild;
    var field = last && last.nodeType === 1 && last.getAttribute('data-udf-field-name') ? last : null;
    var text = field ? edgeTextNode(field, true) : null;
    if (text && /\n$/.test(text.nodeValue)) {
      text.nodeValue = text.nodeValue.slice(0, -1);
    }
  }

  // The second line's content stated in the font of its own paragraph where that differs from the
  // joined line's: text that stood right in it took its paragraph's font.
  function keepLineFont(copy, line, joined) {
    var family = paragraphFamily(line);
    var size = paragraphSize(line);
    if (family === paragraphFamily(joined) && size === paragraphSize(joined)) {
      return;
    }
    Array.prototype.slice.call(copy.childNodes).forEach(function (node) {
      var element = node;
      if (node.nodeType === 3) {
        element = document.createElement('span');
        copy.replaceChild(element, node);
        element.appendChild(node);
      } else if (node.nodeType !== 1 || node.nodeName === 'BR') {
        return;
      }
      if (!element.style.fontFamily) {
        element.style.fontFamily = fontFamilyDeclaration(family);
      }
      if (!element.style.fontSize) {
        element.style.fontSize = size + 'pt';
      }
    });
  }

  // The joined line is in its own font (an empty first line showed its closing run's, see
  // showClosingRunOf), and it ends as the second line did: with its closing run, whose font an
  // empty line shows and whose size, larger than the line's font, sizes the last line.
  function takeOwnFont(joined) {
    var family = joined.getAttribute('data-udf-family');
    var size = numberOf(joined.getAttribute('data-udf-size'));
    if (family && size > 0) {
      joined.style.fontFamily = fontFamilyDeclaration(family);
      joined.style.fontSize = size + 'pt';
    }
    joined.removeAttribute('data-udf-family');
    joined.removeAttribute('data-udf-size');
    joined.style.removeProperty('--udf-closing-size');
  }

  function endAsLine(joined, second) {
    var closing = second.getAttribute('data-udf-closing-run');
    if (closing === null) {
      joined.removeAttribute('data-udf-closing-run');
      return;
    }
    joined.setAttribute('data-udf-closing-run', closing);
    if (isEmptyParagraph(joined)) {
      showClosingRunOf(joined);
      return;
    }
    var own = paragraphSize(joined);
    var run = closingRunOf(joined, paragraphFamily(joined), own);
    if (run !== null && run.size > own) {
      joined.style.setProperty('--udf-closing-size', Number(run.size).toFixed(2) + 'pt');
    }
  }

  // Where each join started from and where its caret stands, so that its undo and redo leave the
  // caret there rather than over both lines or at the joined line's end.
  var joinsBySecondLine = new WeakMap();
  var joinsByJoinedLine = new WeakMap();

  // Joins `second` to `first` as one edit of the engine; the caret stands where they met.
  function joinLines(first, second) {
    var firstPart = lineContentCopy(first, true);
    var secondPart = lineContentCopy(second, false);
    giveUpFieldLineFeed(firstPart);
    replaceWithJoinedLine(first, second, firstPart, secondPart);
  }

  // Replaces the lines from `first` to `last` with one line that holds `firstPart` and then
  // `lastPart`, with the attributes of `first` and ending as `last` did, as one edit of the engine;
  // the caret stands where the parts met, and undo gives the selection back.
  function replaceWithJoinedLine(first, last, firstPart, lastPart) {
    var selection = window.getSelection();
    // Points, not a range: a range would follow the lines out of the page.
    var before = selectionPoints(selection.getRangeAt(0));
    var joined = first.cloneNode(false);
    var caretOffset = firstPart.textContent.length;
    takeOwnFont(joined);
    keepLineFont(lastPart, last, joined);
    joined.appendChild(firstPart);
    joined.appendChild(lastPart);
    if (!joined.firstChild) {
      joined.appendChild(document.createElement('br'));
    }
    endAsLine(joined, last);
    var lines = document.createRange();
    lines.setStart(first, 0);
    lines.setEnd(last, last.childNodes.length);
    selection.removeAllRanges();
    selection.addRange(lines);
    editCommand('insertHTML', false, joined.outerHTML);
    var inserted = findClosestParagraph(anchorNode());
    if (!inserted) {
      return;
    }
    caretAtTextOffset(inserted, caretOffset, selection);
    var join = { first: first, before: before, text: inserted.textContent, caretOffset: caretOffset };
    joinsBySecondLine.set(last, join);
    joinsByJoinedLine.set(inserted, join);
  }

  // Puts the caret `offset` characters into the paragraph's text, at the end of the text before
  // it, and beside a piece the caret cannot enter rather than in it.
  function caretAtTextOffset(paragraph, offset, selection) {
    var caret = document.createRange();
    caret.setStart(paragraph, 0);
    var walker = document.createTreeWalker(paragraph, NodeFilter.SHOW_TEXT);
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      if (offset <= node.nodeValue.length) {
        var closed = node.parentNode.closest('[contenteditable="false"]');
        if (closed && paragraph.contains(closed)) {
          if (offset === 0) {
            caret.setStartBefore(closed);
          } else {
            caret.setStartAfter(closed);
          }
        } else {
          caret.setStart(node, offset);
        }
        break;
      }
      offset -= node.nodeValue.length;
    }
    caret.collapse(true);
    selection.removeAllRanges();
    selection.addRange(caret);
  }

  // The engine's undo of a join selects both lines again, and its redo leaves the caret at the end
  // of the joined line: the caret, or the selection, goes back to where the keys left it.
  function keepCaretOfJoin(event) {
    var selection = window.getSelection();
    if ((event.inputType !== 'historyUndo' && event.inputType !== 'historyRedo') || !selection ||
        selection.rangeCount === 0) {
      return;
    }
    var range = selection.getRangeAt(0);
    var end = paragraphEndedAt(range.endContainer, range.endOffset);
    if (event.inputType === 'historyUndo' && end) {
      var undone = joinsBySecondLine.get(end);
      if (undone && paragraphStartedAt(range.startContainer, range.startOffset) === undone.first) {
        selectPoints(undone.before);
      }
    } else if (event.inputType === 'historyRedo' && end && selection.isCollapsed) {
      var redone = joinsByJoinedLine.get(end);
      if (redone && end.textContent === redone.text) {
        caretAtTextOffset(end, redone.caretOffset, selection);
      }
    }
  }

  function joinLinesOnDelete(event) {
    var forward = JOINING_INPUTS[event.inputType];
    var lines = event.defaultPrevented || forward === undefined ? null : linesJoinedAt(window.getSelection(), forward);
    if (!lines) {
      return;
    }
    event.preventDefault();
    joinLines(lines.first, lines.second);
    renumberListMarkers();
    changed();
  }

  // ---- A selection across lines taken out ---------------------------------------------------
  // A selection that starts in one line and ends in a later one, taken out with Delete, Backspace
  // or a cut or typed over, the engine takes out by joining its first and last line: the first
  // line's paragraph keeps the rest of the last line, which the engine writes anew from what the
  // page shows (its runs lose what the page keeps of them beside that), and whole lines selected
  // from a line's start give the line after them the attributes of the first one taken out. The
  // page takes the selection out itself, as one step of the editing history. From inside a line,
  // the first line's paragraph holds its content before the selection and then copies of the last
  // line's runs after it, and ends as the last line did (see the lines joined above). From a
  // line's start, the lines it holds whole go and the last line keeps its own paragraph and what
  // the selection left of it, as a paste leaves it (see replaceSelectedLines). What is typed over
  // the selection then goes in as it is typed at that place, the engine's own step: the engine
  // counts what is typed next to that step, which no step of the page's can join.

  // The selection's lines and the points in them where it starts and ends, when it starts in one
  // line and ends in a later line of the same zone or cell: { range, lines }; null otherwise.
  function selectionAcrossLines(selection) {
    if (!selection || selection.rangeCount === 0 || selection.isCollapsed) {
      return null;
    }
    var range = selection.getRangeAt(0).cloneRange();
    var lines = selectedLines(range);
    return lines && lines.start.line !== lines.end.line ? { range: range, lines: lines } : null;
  }

  // The point `at` moved out of a piece the caret cannot enter, to its side.
  function pointBesideWholePieces(at) {
    var container = at.container;
    var offset = at.offset;
    for (var up = container; up && up !== at.line; up = up.parentNode) {
      if (isWhole(up)) {
        offset = indexOf(up) + (offset > 0 || up !== container ? 1 : 0);
        container = up.parentNode;
      }
    }
    return { line: at.line, container: container, offset: offset };
  }

  // A copy of the content of `at`'s line before the point (toEnd false) or after it, and after it
  // without the list label and what holds an empty line open.
  function lineCopyBeside(at, toEnd) {
    var point = pointOutOfEdges(pointBesideWholePieces(at), toEnd);
    var range = document.createRange();
    if (toEnd) {
      range.setStart(point.container, point.offset);
      range.setEnd(point.line, point.line.childNodes.length);
    } else {
      range.setStart(point.line, 0);
      range.setEnd(point.container, point.offset);
    }
    var copy = range.cloneContents();
    if (toEnd) {
      Array.prototype.forEach.call(copy.querySelectorAll('[data-udf-marker]'), function (marker) { marker.remove(); });
      dropClosingBreak(copy);
    }
    return copy;
  }

  // The point moved out of the texts and elements whose edge it stands at, on the side of the
  // copy that starts there (toEnd) or ends there: a copy would hold an empty piece of them.
  function pointOutOfEdges(point, toEnd) {
    var container = point.container;
    var offset = point.offset;
    while (container !== point.line &&
           offset === (toEnd ? (container.nodeType === 3 ? container.length : container.childNodes.length) : 0)) {
      offset = indexOf(container) + (toEnd ? 1 : 0);
      container = container.parentNode;
    }
    return { line: point.line, container: container, offset: offset };
  }

  // Deletes the selection: as the page's own edit where it runs across lines, else as one of the
  // engine's (the keys, a cut).
  function deleteSelection() {
    if (!takeOutAcrossLines()) {
      editCommand('delete', false, null);
    }
  }

  // Takes the selection out; false, with nothing changed, where it does not run across lines.
  function takeOutAcrossLines() {
    var across = selectionAcrossLines(window.getSelection());
    if (!across) {
      return false;
    }
    var start = across.lines.start;
    var end = across.lines.end;
    if (isAtLineStart(start)) {
      if (!replaceSelectedLines(across.range, { blocks: [], open: null, openList: null })) {
        editCommand('delete', false, null);
      }
      return true;
    }
    var firstPart = lineCopyBeside(start, false);
    var lastPart = lineCopyBeside(end, true);
    replaceWithJoinedLine(start.line, end.line, firstPart, lastPart);
    renumberListMarkers();
    return true;
  }

  // What is typed over the selection goes in as it goes in at the caret: beside a field or a tab
  // box as there, else as the engine types it.
  function typeAfterTakingOut(inputType, data) {
    var typed = {
      inputType: inputType, data: data, defaultPrevented: false,
      preventDefault: function () { this.defaultPrevented = true; }
    };
    typeBesideField(typed);
    typeAfterTabBox(typed);
    if (!typed.defaultPrevented) {
      editCommand(inputType, false, data);
    }
  }

  function takeOutSelectionAcrossLines(event) {
    var deleting = event.inputType.indexOf('delete') === 0 && event.inputType !== 'deleteByDrag';
    var typing = (event.inputType === 'insertText' && !!event.data) || LINE_BREAKS[event.inputType] === true;
    if (event.defaultPrevented || (!deleting && !typing) || !selectionAcrossLines(window.getSelection())) {
      return;
    }
    event.preventDefault();
    takeOutAcrossLines();
    if (typing) {
      typeAfterTakingOut(event.inputType, event.data);
    }
    changed();
  }

  // ---- Clipboard ------------------------------------------------------------------------
  // What is copied is the selected blocks and nothing between them: the markup's line breaks
  // between paragraphs are text to the engine (the zones keep white space), and a paste made
  // paragraphs of them. The plain text ends each paragraph with one line feed, as the snapshot
  // reads the paragraphs. A tab box is an en space on the page; what is copied holds a tab
  // character in its place, in the plain text and in the HTML (where the box keeps its marks,
  // so that a paste here makes boxes of them again).

  // The selection's range when it selects something inside a zone; null otherwise.
  function selectedRangeInZones(selection) {
    if (!selection || selection.rangeCount === 0 || selection.isCollapsed) {
      return null;
    }
    var range = selection.getRangeAt(0);
    return zoneAndBlockOf(range.commonAncestorContainer) ? range : null;
  }

  // Text that stands beside blocks of `root` rather than in one, as the snapshot drops it.
  function isBlankBetweenBlocks(node, root) {
    if (node.nodeType !== 3 || node.nodeValue.trim().length > 0) {
      return false;
    }
    var parent = node.parentNode;
    return parent !== null && (parent === root || isBlockGroup(parent) || /^(TABLE|TBODY|THEAD|TFOOT|TR|UL|OL)$/.test(parent.tagName) ||
      ((parent.tagName === 'TD' || parent.tagName === 'TH') && !parent.closest('p')));
  }

  // The blocks of `container` without the blank text between them, and out of any group.
  function keepOnlyBlocks(container) {
    var walker = document.createTreeWalker(container, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
    var blank = [];
    var groups = [];
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      if (isBlankBetweenBlocks(node, container)) {
        blank.push(node);
      } else if (isBlockGroup(node)) {
        groups.push(node);
      }
    }
    blank.forEach(function (text) { text.remove(); });
    groups.reverse().forEach(function (group) {
      while (group.firstChild) {
        group.parentNode.insertBefore(group.firstChild, group);
      }
      group.remove();
    });
  }

  // The selected markup inside the elements that format it up to its block, in a holder.
  function selectedBlocks(range) {
    var holder = document.createElement('div');
    holder.appendChild(range.cloneContents());
    var container = range.commonAncestorContainer;
    var place = zoneAndBlockOf(container);
    for (var up = container.nodeType === 1 ? container : container.parentNode;
         up && up !== place.zone && !isBlockGroup(up); up = up.parentNode) {
      var wrapper = up.cloneNode(false);
      while (holder.firstChild) {
        wrapper.appendChild(holder.firstChild);
      }
      holder.appendChild(wrapper);
    }
    keepOnlyBlocks(holder);
    return holder;
  }

  // The blocks' text: a tab for each box, a line feed for each paragraph end that was selected
  // (a selection that reaches into the next block ends with the piece of it, an empty one).
  function plainTextOfBlocks(holder) {
    return containerText(holder).text;
  }

  // Whether the copy holds the end of its last paragraph: where the selection ends at the start
  // of a line after the one it starts in (it holds the end of the line before, and only an empty
  // piece of that line, which goes), or at the end of the last block of its zone or cell. The
  // engine's mark of a paragraph end at the end of the copied markup says so.
  function endWithParagraphEnd(holder, range) {
    var lines = selectedLines(range);
    if (!lines || lines.start.line === lines.end.line) {
      return;
    }
    var last = holder.lastChild;
    var end = document.createElement('br');
    end.className = 'Apple-interchange-newline';
    if (isAtLineStart(lines.end)) {
      if (last && last.nodeType === 1 && last.tagName === 'P' && isEmptyParagraph(last)) {
        holder.replaceChild(end, last);
      }
    } else if (isAtLineEnd(lines.end) && adjacentBlock(holderOf(lines.end.line), lines.end.line, true) === null) {
      holder.appendChild(end);
    }
  }

  // The blocks' markup, each box holding a tab character kept as it is.
  function htmlOfBlocks(holder) {
    var boxes = holder.querySelectorAll(TAB_SELECTOR);
    for (var i = 0; i < boxes.length; i++) {
      boxes[i].textContent = '\t';
      boxes[i].removeAttribute('contenteditable');
      boxes[i].style.letterSpacing = '';
      boxes[i].style.whiteSpace = 'pre';
    }
    return holder.innerHTML;
  }

  // Copies a selection inside a zone; whether it did.
  function copySelection(event) {
    var range = selectedRangeInZones(window.getSelection());
    if (!range || !event.clipboardData) {
      return false;
    }
    var holder = selectedBlocks(range);
    event.clipboardData.setData('text/plain', plainTextOfBlocks(holder));
    endWithParagraphEnd(holder, range);
    event.clipboardData.setData('text/html', htmlOfBlocks(holder));
    event.preventDefault();
    return true;
  }

  function onCut(event) {
    if (copySelection(event)) {
      deleteSelection();
      changed();
    }
  }

  // What may not come in with pasted markup: script, styles for the whole page, frames.
  var UNPASTED_ELEMENTS = 'script, style, link, meta, iframe, object, embed, template, title';

  function templateOf(html) {
    var template = document.createElement('template');
    template.innerHTML = html;
    var unwanted = template.content.querySelectorAll(UNPASTED_ELEMENTS);
    for (var u = 0; u < unwanted.length; u++) {
      unwanted[u].remove();
    }
    return template;
  }

  // Our own copied markup, each box an inserted tab again (the observer makes it whole), and
  // only its blocks: what stands between them (in a copy made before the copy kept only its
  // blocks) would come in as paragraphs of its own.
  function pastedOwnContent(template) {
    keepOnlyBlocks(template.content);
    var boxes = template.content.querySelectorAll(TAB_SELECTOR);
    for (var i = 0; i < boxes.length; i++) {
      var box = boxes[i];
      box.textContent = '\u2002';
      box.removeAttribute('contenteditable');
      box.style.whiteSpace = '';
      box.style.letterSpacing = '0px';
    }
    return template;
  }

  function pastedMarkupOfHTML(html) {
    return pastedOwnContent(templateOf(html)).innerHTML;
  }

  // The boxes of pasted markup, whole before they go in (see keepTabBoxesWhole): the observer has
  // nothing to change in them, and a long paste's tabs are laid out as they come near the screen.
  function makeBoxesWhole(container) {
    Array.prototype.forEach.call(container.querySelectorAll(TAB_SELECTOR), function (box) {
      box.setAttribute('contenteditable', 'false');
    });
  }

  function isInterchangeNewline(node) {
    return node.nodeType === 1 && node.tagName === 'BR' && node.classList.contains('Apple-interchange-newline');
  }

  // Our own copied blocks, read into `template`, as a paste (see insertPasted): without the mark
  // of a paragraph end at its end, a copy's last paragraph is only a piece of one. A copied block
  // is not the block the page was loaded with.
  function ownPasted(template) {
    var content = pastedOwnContent(template).content;
    Array.prototype.forEach.call(content.querySelectorAll('[' + LOADED_INDEX_ATTRIBUTE + ']'), function (block) {
      block.removeAttribute(LOADED_INDEX_ATTRIBUTE);
    });
    makeBoxesWhole(content);
    var blocks = Array.prototype.filter.call(content.childNodes, function (node) {
      return !rendersNothingBetweenBlocks(node);
    });
    var last = blocks[blocks.length - 1];
    if (last && isInterchangeNewline(last)) {
      blocks.pop();
      return { blocks: blocks, open: null, openList: null };
    }
    var piece = last && last.nodeType === 1 && last.tagName === 'P' ? blocks.pop() : null;
    return { blocks: blocks, open: piece ? pieceContent(piece) : null, openList: null };
  }

  function isOwnMarkup(html) {
    return html.indexOf('data-udf-') >= 0 || html.indexOf('udf-tab') >= 0;
  }

  // ---- Markup of other programs --------------------------------------------------------------
  // Another program's markup goes in as the page's own, so that the page shows what a save
  // holds: each of its lines a paragraph made as Enter makes one (with the attributes and the
  // spacing of the paragraph it went into), its text in runs that state only what a run of the
  // file holds (family, size, bold, italic, underline, strikethrough, sub- and superscript,
  // colour, highlight), a tab a tab box, a list item a list item of the page. White space
  // collapses as the other program showed it, tabs apart.

  var PASTED_BLOCK_TAGS = /^(P|DIV|LI|H[1-6]|BLOCKQUOTE|PRE|ADDRESS|SECTION|ARTICLE|HEADER|FOOTER|ASIDE|NAV|MAIN|FIGURE|FIGCAPTION|DL|DT|DD|UL|OL|CENTER|HR|BODY|HTML)$/;
  var GENERIC_FAMILIES = /^(inherit|initial|unset|revert|serif|sans-serif|monospace|cursive|fantasy|system-ui|math|emoji)$/i;

  var colourCanvas = null;

  // A colour of CSS as "#rrggbb" (or rgba() when not opaque) that the snapshot's reader takes;
  // null for none or one the engine does not know.
  function cssColour(value) {
    if (!value || /^(inherit|initial|unset|revert|currentcolor|transparent)$/i.test(value.trim())) {
      return null;
    }
    colourCanvas = colourCanvas || document.createElement('canvas').getContext('2d');
    colourCanvas.fillStyle = '#010203';
    colourCanvas.fillStyle = value;
    var read = colourCanvas.fillStyle;
    if (read === '#010203' && value.trim().toLowerCase() !== '#010203') {
      return null;
    }
    return /^rgba\(.*,\s*0\)$/.test(read) ? null : read;
  }

  // The formatting `element` gives its content in the other program, as far as a run holds it.
  function pastedContext(element, ctx) {
    var change = Object.assign({}, readContextChange(element));
    var style = element.style;
    if (!/(pt|px)\s*$/i.test(style.fontSize || '')) {
      delete change.size;
    }
    if (change.family && GENERIC_FAMILIES.test(change.family)) {
      delete change.family;
    }
    if ('foreground' in change) {
      change.foreground = cssColour(change.foreground);
    }
    // White paper shows no white highlight, and the page draws none for a run of the file.
    if ('background' in change) {
      var background = cssColour(change.background);
      change.background = background === '#ffffff' ? null : background;
    }
    if (/^pre/.test(style.whiteSpace || '') || element.tagName === 'PRE') {
      change.pre = true;
    }
    return Object.assign({}, ctx, change);
  }

  function isHiddenElement(element) {
    return element.style.display === 'none' || element.hidden;
  }

  // A line break of the other program's source, with the indentation after it, is white space
  // that collapses as a space does; a tab elsewhere is one the other program typed (a word
  // processor writes its tabs as tab characters and indents its source with them).
  var SOURCE_LINE_BREAK = /[\n\r\f][ \t\n\r\f]*/g;
  var BLANK = /^[ \t\n\r\f]*$/;

  function isPastedBlock(node) {
    return node !== null && node.nodeType === 1 && (PASTED_BLOCK_TAGS.test(node.tagName) || node.tagName === 'TABLE');
  }

  // White space beside a block shows nothing: it stands between the other program's blocks.
  function standsBesideBlock(text) {
    return BLANK.test(text.nodeValue) && (isPastedBlock(text.previousSibling) || isPastedBlock(text.nextSibling));
  }

  // The blocks of a fragment of another program's markup, in order: lines, each a list of items
  // (text with its formatting, a tab, a picture) and whether it is a list item, and tables (a
  // line with `table`, see pastedTable).
  function pastedLines(fragment) {
    return pastedBlocksOf(fragment, {});
  }

  function pastedBlocksOf(container, outerCtx) {
    var lines = [{ items: [], list: null }];
    var current = function () { return lines[lines.length - 1]; };
    var newLine = function () { lines.push({ items: [], list: null }); };
    // A list item marks its line before its text comes, often in a paragraph of its own.
    var endLine = function () {
      if (current().items.length > 0) {
        newLine();
      }
    };
    var endListItem = function () {
      if (current().items.length > 0 || current().list !== null) {
        newLine();
      }
    };
    var addTable = function (table) {
      endLine();
      if (current().list === null) {
        lines.pop();
      }
      lines.push({ items: [], list: null, table: table });
      newLine();
    };
    var addText = function (text, ctx) {
      var line = current();
      var last = line.items[line.items.length - 1];
      if (!ctx.pre) {
        text = text.replace(/\u200b/g, '').replace(SOURCE_LINE_BREAK, ' ').replace(/[ \n\r\f]+/g, ' ');
        if (text.charAt(0) === ' ' && (!last || last.tab || (last.text !== undefined && / $/.test(last.text)))) {
          text = text.slice(1);
        }
      }
      text.split('\t').forEach(function (piece, index) {
        if (index > 0) {
          line.items.push({ tab: true, ctx: ctx });
        }
        if (piece) {
          line.items.push({ text: piece, ctx: ctx });
        }
      });
    };
    var visit = function (node, ctx) {
      if (node.nodeType === 3) {
        if (ctx.pre) {
          node.nodeValue.split(/\r\n?|\n/).forEach(function (piece, index) {
            if (index > 0) {
              newLine();
            }
            addText(piece, ctx);
          });
        } else if (!standsBesideBlock(node)) {
          addText(node.nodeValue, ctx);
        }
        return;
      }
      if (node.nodeType !== 1 || isHiddenElement(node)) {
        return;
      }
      if (node.tagName === 'BR') {
        newLine();
        return;
      }
      if (node.tagName === 'IMG') {
        if (isPictureData(node.getAttribute('src'))) {
          current().items.push({ picture: node.getAttribute('src') });
        }
        return;
      }
      if (node.tagName === 'TABLE') {
        addTable(pastedTable(node, ctx));
        return;
      }
      var block = PASTED_BLOCK_TAGS.test(node.tagName);
      if (block) {
        endLine();
      }
      var inner = pastedContext(node, ctx);
      if (node.tagName === 'LI') {
        var owner = node.parentNode && node.parentNode.tagName;
        current().list = owner === 'OL' ? 'numbered' : 'bulleted';
      }
      for (var child = node.firstChild; child; child = child.nextSibling) {
        visit(child, inner);
      }
      if (node.tagName === 'LI') {
        endListItem();
      } else if (block) {
        endLine();
      }
    };
    for (var node = container.firstChild; node; node = node.nextSibling) {
      visit(node, outerCtx);
    }
    lines.forEach(function (line) {
      var last = line.items[line.items.length - 1];
      if (last && last.text !== undefined && !last.ctx.pre) {
        last.text = last.text.replace(/ +$/, '');
        if (!last.text) {
          line.items.pop();
        }
      }
    });
    if (lines.length > 1 && current().items.length === 0 && current().list === null) {
      lines.pop();
    }
    return lines;
  }

  // ---- Tables of other programs ----------------------------------------------------------------
  // Another program's table goes in as the page's own (the markup the renderer writes for a
  // table of the file), so that the page shows what a save holds: its rows and cells with their
  // spans, each cell's borders, fill and vertical alignment as the other program stated them,
  // the columns' widths in proportion, and the cells' lines as pasted lines. A table that states
  // no border at all (a web page's, whose borders came from a style sheet) gets the page's usual
  // borders, as the table command makes them.

  var USUAL_CELL_BORDER = { sides: 15, style: 'borderStyle-solid', width: 0.75, colour: '#000000' };
  var NO_CELL_BORDER = { sides: 0, style: 'borderStyle-solid', width: 0.75, colour: '#000000' };
  var BORDER_SIDES = [{ name: 'Top', bit: 1 }, { name: 'Right', bit: 2 }, { name: 'Bottom', bit: 4 }, { name: 'Left', bit: 8 }];
  var BORDER_STYLES = {
    solid: 'borderStyle-solid', dotted: 'borderStyle-dotted', dashed: 'borderStyle-dashed', double: 'borderStyle-double',
    groove: 'borderStyle-solid', ridge: 'borderStyle-solid', inset: 'borderStyle-solid', outset: 'borderStyle-solid'
  };
  var BORDER_KEYWORD_PX = { thin: 1, medium: 3, thick: 5 };
  var CSS_LENGTH_PT = { pt: 1, px: 0.75, 'in': 72, cm: 72 / 2.54, mm: 72 / 25.4, pc: 12 };

  function fixed2(value) {
    return (Math.round(value * 100) / 100).toFixed(2);
  }

  // A length of CSS (or of an HTML attribute, in pixels) in points; NaN for none.
  function cssLengthPt(text) {
    var match = /^\s*(-?[\d.]+)\s*(pt|px|in|cm|mm|pc)?\s*$/i.exec(text || '');
    return match ? Number(match[1]) * CSS_LENGTH_PT[(match[2] || 'px').toLowerCase()] : NaN;
  }

  // A colour as the file's attributes write it: "#RRGGBB" when opaque.
  function colourAttribute(colour) {
    return /^#[0-9a-f]{6}$/i.test(colour) ? colour.toUpperCase() : colour;
  }

  // The formatting a table's element gives the text of its cells: its background is the cells'
  // fill, not a highlight of the text, and a heading cell's text is bold unless it says otherwise.
  function tablePartContext(element, ctx) {
    var inner = pastedContext(element, ctx);
    inner.background = ctx.background || null;
    if (element.tagName === 'TH' && !element.style.fontWeight) {
      inner.bold = true;
    }
    return inner;
  }

  function statesBorder(element) {
    return BORDER_SIDES.some(function (side) { return element.style['border' + side.name + 'Style'] !== ''; });
  }

  function tableStatesBorders(table) {
    return table.hasAttribute('border') || statesBorder(table) ||
      Array.prototype.some.call(table.querySelectorAll('td, th'), statesBorder);
  }

  // The cell's border as the file holds one: the sides that show a line, and the width, style
  // and colour of the first of them (the widest width). A table's border attribute (a number
  // above 0, or none: `<table border>`) gives every side that the cell does not state a line of
  // one pixel.
  function pastedCellBorder(cell, table) {
    var frame = (table.getAttribute('border') || '').trim();
    var framed = table.hasAttribute('border') && (frame === '' || Number(frame) > 0);
    var border = { sides: 0, style: null, width: 0, colour: null };
    BORDER_SIDES.forEach(function (side) {
      var style = cell.style['border' + side.name + 'Style'];
      var widthText = cell.style['border' + side.name + 'Width'];
      var widthKey = widthText || 'medium';
      var width = style === '' && framed ? 0.75
        : (BORDER_KEYWORD_PX[widthKey] !== undefined ? BORDER_KEYWORD_PX[widthKey] * 0.75 : cssLengthPt(widthKey));
      var shownStyle = style === '' && framed ? 'solid' : style;
      if (!BORDER_STYLES[shownStyle] || !(width > 0)) {
        return;
      }
      border.sides |= side.bit;
      border.width = Math.max(border.width, width);
      if (border.style === null) {
        border.style = BORDER_STYLES[shownStyle];
        border.colour = cssColour(style === '' ? '' : cell.style['border' + side.name + 'Color']) || '#000000';
      }
    });
    return border.sides === 0 ? NO_CELL_BORDER : border;
  }

  function pastedFill(element) {
    return cssColour(element.style.backgroundColor) || cssColour(element.getAttribute('bgcolor'));
  }

  function pastedVerticalAlign(cell, row) {
    var stated = cell.style.verticalAlign || cell.getAttribute('valign') || row.style.verticalAlign ||
      row.getAttribute('valign') || '';
    return /^(middle|center)$/i.test(stated) ? 'middle' : (/^bottom$/i.test(stated) ? 'bottom' : 'top');
  }

  // Each column's share of the table's width, from the columns' or the first full row's widths
  // when every column states one in a kind that compares ("2*", "40%" or a length); null otherwise.
  function columnShares(table, rows, columnCount) {
    var cols = [];
    Array.prototype.forEach.call(table.querySelectorAll(':scope > col, :scope > colgroup > col'), function (col) {
      for (var i = 0; i < Math.max(1, Number(col.getAttribute('span')) || 1); i++) {
        cols.push(col.style.width || col.getAttribute('width'));
      }
    });
    if (cols.length !== columnCount) {
      var full = rows.find(function (row) {
        return row.cells.length === columnCount && row.cells.every(function (cell) { return cell.colSpan === 1; });
      });
      cols = full ? full.elements.map(function (cell) { return cell.style.width || cell.getAttribute('width'); }) : [];
    }
    if (cols.length !== columnCount) {
      return null;
    }
    var kinds = {};
    var widths = cols.map(function (text) {
      var share = /^\s*([\d.]+)\s*([*%])\s*$/.exec(text || '');
      kinds[share ? 'share' : 'length'] = true;
      return share ? Number(share[1]) : cssLengthPt(text);
    });
    var sum = widths.reduce(function (total, width) { return total + width; }, 0);
    if (Object.keys(kinds).length !== 1 || !widths.every(function (width) { return width > 0; })) {
      return null;
    }
    return widths.map(function (width) { return width / sum; });
  }

  // A table of another program's markup: its rows of cells (spans, border, fill, vertical
  // alignment and the cell's blocks, read as pasted blocks) and its columns' shares of the width.
  function pastedTable(table, ctx) {
    var tableCtx = tablePartContext(table, ctx);
    var bordered = tableStatesBorders(table);
    var rows = ownRows(table).filter(function (row) { return !isHiddenElement(row); }).map(function (row) {
      var rowCtx = tablePartContext(row, tableCtx);
      var elements = ownCells(row);
      return {
        header: row.parentNode.tagName === 'THEAD',
        elements: elements,
        cells: elements.map(function (cell) {
          return {
            colSpan: Math.max(1, Number(cell.getAttribute('colspan')) || 1),
            rowSpan: Math.max(1, Number(cell.getAttribute('rowspan')) || 1),
            border: bordered ? pastedCellBorder(cell, table) : USUAL_CELL_BORDER,
            fill: pastedFill(cell) || pastedFill(row),
            verticalAlign: pastedVerticalAlign(cell, row),
            blocks: pastedBlocksOf(cell, tablePartContext(cell, rowCtx))
          };
        })
      };
    });
    var columnCount = rows.reduce(function (widest, row) {
      return Math.max(widest, row.cells.reduce(function (sum, cell) { return sum + cell.colSpan; }, 0));
    }, 1);
    return {
      rows: rows.map(function (row) { return { header: row.header, cells: row.cells }; }),
      columnCount: columnCount,
      columnShares: columnShares(table, rows, columnCount)
    };
  }

  // The declarations of a run of the page (as the renderer writes a run's) for `ctx`.
  function runDeclarations(ctx) {
    var css = [];
    if (ctx.family) {
      css.push("font-family:'" + ctx.family.replace(/[\\'";<>&]/g, '') + "', 'Times New Roman', serif");
    }
    if (ctx.size) {
      css.push('font-size:' + ctx.size + 'pt');
    }
    if (ctx.bold) {
      css.push('font-weight:700');
    }
    if (ctx.italic) {
      css.push('font-style:italic');
    }
    var lines = (ctx.underline ? ['underline'] : []).concat(ctx.strikethrough ? ['line-through'] : []);
    if (lines.length) {
      css.push('text-decoration:' + lines.join(' '));
    }
    if (ctx.foreground) {
      css.push('color:' + ctx.foreground);
    }
    if (ctx.background) {
      css.push('background-color:' + ctx.background);
    }
    return css;
  }

  function pastedItemMarkup(item) {
    if (item.picture) {
      return '<img class="udf-img" src="' + escapeAttribute(item.picture) + '">';
    }
    var fontOnly = { family: item.ctx.family, size: item.ctx.size };
    if (item.tab) {
      return '<span class="udf-tab" data-udf-tab="true" style="' +
        escapeAttribute(['letter-spacing:0px'].concat(runDeclarations(fontOnly)).join(';')) + '">\u2002</span>';
    }
    var text = escapeAttribute(item.text);
    if (item.ctx.isSubscript) {
      text = '<sub>' + text + '</sub>';
    } else if (item.ctx.isSuperscript) {
      text = '<sup>' + text + '</sup>';
    }
    var css = runDeclarations(item.ctx);
    return css.length ? '<span style="' + escapeAttribute(css.join(';')) + '">' + text + '</span>' : text;
  }

  // A pasted line as a paragraph made like `model`; a line of a list is an item of the page's list.
  function pastedParagraph(line, model) {
    var paragraph = model ? lineLike(model) : emptyParagraph();
    if (line.list !== null) {
      setListItem(paragraph, line.list === 'numbered', true, null);
    }
    paragraph.innerHTML = line.items.length ? line.items.map(pastedItemMarkup).join('') : '<br>';
    return paragraph;
  }

  function pastedParagraphMarkup(line, model) {
    return pastedParagraph(line, model).outerHTML;
  }

  // The paragraph a pasted table's cell lines are made like: the line spacing, spacing and font of
  // the paragraph the paste went into, without its indents, list, tab stops and closing run (a
  // cell's text starts at the cell's edge), stated as the renderer states a paragraph of the file.
  function pastedCellParagraph(home) {
    var values = {
      lineSpacing: home ? numberAttribute(home, 'data-udf-line-spacing', 1.15, true) : 1.15,
      spaceAbove: home ? numberAttribute(home, 'data-udf-space-above', 0, false) : 0,
      spaceBelow: home ? numberAttribute(home, 'data-udf-space-below', 4, false) : 4,
      family: (home && home.getAttribute('data-udf-family')) || (home ? paragraphFamily(home) : DEFAULT_FAMILY),
      size: (home && numberOf(home.getAttribute('data-udf-size'))) || (home ? paragraphSize(home) : DEFAULT_SIZE)
    };
    var paragraph = document.createElement('p');
    paragraph.className = 'udf-p';
    [['data-udf-align', '0'], ['data-udf-left-indent', '0.00'], ['data-udf-right-indent', '0.00'],
     ['data-udf-first-indent', '0.00'], ['data-udf-line-spacing', fixed2(values.lineSpacing)],
     ['data-udf-space-above', fixed2(values.spaceAbove)], ['data-udf-space-below', fixed2(values.spaceBelow)]
    ].forEach(function (attribute) { paragraph.setAttribute(attribute[0], attribute[1]); });
    var css = ['text-align:left', 'line-height:' + fixed2(Math.max(values.lineSpacing, 1))];
    if (values.spaceAbove > 0.01) {
      css.push('margin-top:' + fixed2(values.spaceAbove) + 'pt');
    }
    if (values.spaceBelow > 0.01) {
      css.push('margin-bottom:' + fixed2(values.spaceBelow) + 'pt');
    }
    css = css.concat(runDeclarations({ family: values.family, size: fixed2(values.size) }));
    paragraph.setAttribute('style', css.join(';'));
    return paragraph;
  }

  // A cell's markup as the renderer writes a cell of the file.
  function pastedCellMarkup(cell, model, home) {
    var border = cell.border;
    var attributes = (cell.colSpan > 1 ? ' colspan="' + cell.colSpan + '"' : '') +
      (cell.rowSpan > 1 ? ' rowspan="' + cell.rowSpan + '"' : '') + cellBorderAttributes(border) +
      (cell.fill ? ' data-udf-fill-color="' + escapeAttribute(colourAttribute(cell.fill)) + '"' : '');
    var css = ['vertical-align:' + cell.verticalAlign];
    if (cell.fill && colourAttribute(cell.fill) !== '#FFFFFF') {
      css.push('background-color:' + cell.fill);
    }
    if (border.sides === 0) {
      css.push('border:none');
    } else {
      var line = fixed2(Math.max(border.width, 0.5)) + 'pt ' + border.style.replace('borderStyle-', '') + ' ' + border.colour;
      BORDER_SIDES.forEach(function (side) {
        css.push('border-' + side.name.toLowerCase() + ':' + (border.sides & side.bit ? line : 'none'));
      });
    }
    var blocks = cell.blocks.length ? cell.blocks : [{ items: [], list: null }];
    return '<td' + attributes + ' style="' + escapeAttribute(css.join(';')) + '">' + blocks.map(function (block) {
      return block.table ? pastedTableMarkup(block.table, home) : pastedParagraphMarkup(block, model);
    }).join('') + '</td>';
  }

  // A pasted table's markup as the renderer writes a table of the file: the columns' shares
  // of the width of the body are its column widths in points.
  function pastedTableMarkup(table, home) {
    var model = pastedCellParagraph(home);
    var measure = (bodyZone() ? bodyZone().clientWidth : 0) * 0.75;
    var spans = table.columnShares && measure > 0 ? table.columnShares.map(function (share) { return fixed2(share * measure); }) : [];
    var sum = spans.reduce(function (total, span) { return total + Number(span); }, 0);
    var bordered = table.rows.some(function (row) { return row.cells.some(function (cell) { return cell.border.sides !== 0; }); });
    var columns = spans.length ? '<colgroup>' + spans.map(function (span) {
      return '<col style="width:' + fixed2(Number(span) / sum * 100) + '%" data-udf-col-pt="' + span + '">';
    }).join('') + '</colgroup>' : '';
    return '<table class="udf-table" data-udf-table-name="Sabit" data-udf-col-count="' + table.columnCount +
      '" data-udf-col-spans="' + spans.join(',') + '" data-udf-border="' + (bordered ? 'borderCell' : 'borderNone') + '">' +
      columns + '<tbody>' + table.rows.map(function (row) {
        return '<tr data-udf-row-type="' + (row.header ? 'headerRow' : 'dataRow') + '">' + row.cells.map(function (cell) {
          return pastedCellMarkup(cell, model, home);
        }).join('') + '</tr>';
      }).join('') + '</tbody></table>';
  }

  // The lines go in as one edit (one step for undo), each a paragraph made as Enter makes one
  // from the paragraph the paste went into (its attributes and its spacing), a table as the
  // page's own; the first line joins the text before the caret and the last the text after it
  // (see insertPasted). A line of a list is an item of the page's list.
  function pasteLines(lines) {
    var home = findClosestParagraph(anchorNode());
    var blocks = lines.map(function (line) {
      return line.table ? templateOf(pastedTableMarkup(line.table, home)).content.firstElementChild : pastedParagraph(line, home);
    });
    var markup = blocks.map(function (block) { return block.outerHTML; }).join('');
    blocks.forEach(makeBoxesWhole);
    var last = lines[lines.length - 1];
    var open = last.table ? [] : pieceContent(blocks[blocks.length - 1]);
    var pasted = { blocks: last.table ? blocks : blocks.slice(0, -1), open: open, openList: open.length ? last.list : null };
    if (!insertPasted(pasted)) {
      editCommand('insertHTML', false, markup);
      if (home && home.isConnected && lines[0].list !== null) {
        setListItem(home, lines[0].list === 'numbered', true, null);
      }
    }
    if (lines.some(function (line) { return line.list !== null; })) {
      renumberListMarkers();
    }
  }

  // Plain text goes in as if typed: a line break ends a paragraph as Enter does (the new
  // paragraph takes the attributes of the one the paste went into, the text the formatting at the
  // caret, in a table cell too), and a tab is a box as the Tab key makes it. The engine's own paste
  // of lines keeps them as line feeds in one paragraph, or puts them beside the paragraph, which
  // the save reads otherwise than the page shows them. A single line goes in as one edit of the
  // engine, lines as the page's own (see insertPasted).
  function pastePlainText(text, selection) {
    var lines = text.replace(/\r\n?/g, '\n');
    if (lines.indexOf('\n') < 0) {
      insertTabbedLine(lines, selection);
      return;
    }
    if (insertPasted(plainTextPasted(lines.split('\n'), selection))) {
      return;
    }
    lines.split('\t').forEach(function (piece, index) {
      if (index > 0) {
        insertTabBox(selection);
      }
      if (piece) {
        insertTextAfterTabBox(piece, selection);
      }
    });
  }

  // The face that typed text takes at the start of the selection: that of a box with a face of
  // its own right before it, else that of the text before it (see faceBefore).
  function typedFaceAt(selection) {
    var box = tabBoxBeforeCaret(selection);
    if (box) {
      var run = document.createElement('span');
      BOX_FACE_PROPERTIES.forEach(function (name) {
        var value = box.style.getPropertyValue(name);
        if (value) {
          run.style.setProperty(name, value);
        }
      });
      return { text: box.firstChild, elements: [run] };
    }
    var start = selection.getRangeAt(0).cloneRange();
    start.collapse(true);
    return faceBefore(start);
  }

  // Lines of plain text as a paste: each a paragraph made as Enter makes one from the line the
  // selection starts in, its text in the face there, each tab a box.
  function plainTextPasted(lines, selection) {
    var range = selection.rangeCount ? selection.getRangeAt(0) : null;
    var start = range ? linePoint(range.startContainer, range.startOffset, false) : null;
    if (!start) {
      return { blocks: [], open: null, openList: null };
    }
    var face = typedFaceAt(selection);
    var paragraphs = lines.map(function (line) {
      var paragraph = lineLike(start.line);
      var markup = line.split('\t').map(escapeAttribute).join(INSERTED_TAB_MARKUP);
      paragraph.innerHTML = line ? (face ? inFace(markup, face) : markup) : '<br>';
      Array.prototype.filter.call(paragraph.getElementsByTagName('span'), isInsertedTab).forEach(function (box) {
        makeTabElement(box, face);
      });
      if (!line) {
        showClosingRunOf(paragraph);
      }
      return paragraph;
    });
    return { blocks: paragraphs.slice(0, -1), open: pieceContent(paragraphs[paragraphs.length - 1]), openList: null };
  }

  // ---- Edits the editing history carries ----------------------------------------------------
  // The page makes some edits itself rather than through the engine's commands: the engine's
  // insertion of markup rebuilds what it inserts in time that grows with the square of its size,
  // and around a line without text it builds paragraphs of its own. Such an edit is still one step
  // of the engine's editing history: the engine inserts a mark (an empty group, which holds no
  // block and takes no room) as one of its own edits, and the page's changes ride on it. The
  // engine's undo takes the mark out and its redo puts it back; the page then takes its changes
  // back or makes them again with the very same nodes, so that the engine's steps before and after
  // it, which hold on to those nodes, still apply.
  var EDIT_MARK_CLASS = 'udf-edit-mark';
  // The page's edits that undo or redo may yet reach, oldest first.
  var carriedEdits = [];

  // Each change is made by `apply` (again with the same nodes after `revert`) and taken back by
  // `revert`; an edit's changes are taken back in the reverse order.
  function performChange(edit, change) {
    change.apply();
    edit.changes.push(change);
    return change;
  }

  // Puts the sibling run `nodes` into `parent` before `reference`, or takes it out (no parent).
  function putNodes(nodes, parent, reference) {
    if (!parent) {
      nodes.forEach(function (node) { node.remove(); });
      return;
    }
    var fragment = document.createDocumentFragment();
    nodes.forEach(function (node) { fragment.appendChild(node); });
    parent.insertBefore(fragment, reference);
  }

  // Moves the sibling run `nodes` (or nodes not yet in the page) to `parent` before `reference`,
  // or takes it out of the page when `parent` is null.
  function moveChange(nodes, parent, reference) {
    var from = nodes[0].parentNode;
    // The engine's undo takes the edit's mark out before the page takes its changes back, so nodes
    // that stood right before the mark go back before what followed it.
    var after = nodes[nodes.length - 1].nextSibling;
    while (after && after.nodeType === 1 && after.classList.contains(EDIT_MARK_CLASS)) {
      after = after.nextSibling;
    }
    return {
      apply: function () { putNodes(nodes, parent, reference); },
      revert: function () { putNodes(nodes, from, after); }
    };
  }

  // Splits `text` at `offset`; tail() is the text after it.
  function splitTextChange(text, offset) {
    var tail = null;
    return {
      apply: function () {
        if (tail === null) {
          tail = text.splitText(offset);
          return;
        }
        text.deleteData(offset, text.length - offset);
        text.parentNode.insertBefore(tail, text.nextSibling);
      },
      revert: function () {
        text.appendData(tail.data);
        tail.remove();
      }
    };
  }

  // Splits `element` before its child `index`: a shallow copy of it, put before it, takes the
  // children before that one.
  function splitElementChange(element, index) {
    var head = element.cloneNode(false);
    var moved = Array.prototype.slice.call(element.childNodes, 0, index);
    return {
      apply: function () {
        putNodes(moved, head, null);
        element.parentNode.insertBefore(head, element);
      },
      revert: function () {
        putNodes(moved, element, element.firstChild);
        head.remove();
      }
    };
  }

  function attributesOf(element) {
    var values = {};
    Array.prototype.forEach.call(element.attributes, function (attribute) { values[attribute.name] = attribute.value; });
    return values;
  }

  function setAttributesTo(element, values) {
    Array.prototype.slice.call(element.attributes).forEach(function (attribute) {
      if (!(attribute.name in values)) {
        element.removeAttribute(attribute.name);
      }
    });
    Object.keys(values).forEach(function (name) {
      if (element.getAttribute(name) !== values[name]) {
        element.setAttribute(name, values[name]);
      }
    });
  }

  // Whatever `change` does to the attributes of `element`.
  function attributesChange(element, change) {
    var before = attributesOf(element);
    var after = null;
    return {
      apply: function () {
        if (after === null) {
          change(element);
          after = attributesOf(element);
          return;
        }
        setAttributesTo(element, after);
      },
      revert: function () { setAttributesTo(element, before); }
    };
  }

  // A selection as node and offset pairs, which hold again once the edits after it are undone.
  function selectionPoints(range) {
    return { start: [range.startContainer, range.startOffset], end: [range.endContainer, range.endOffset] };
  }

  function selectPoints(points) {
    if (!points.start[0].isConnected || !points.end[0].isConnected) {
      return;
    }
    var range = document.createRange();
    try {
      range.setStart(points.start[0], points.start[1]);
      range.setEnd(points.end[0], points.end[1]);
    } catch (e) {
      return;
    }
    var selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
  }

  // The engine inserts the mark before `line` as its own edit, the caret at the line's start:
  // there it inserts whole blocks before the line and changes nothing else, where the line holds
  // text. A line without any is given some for the moment. The mark, or null when the engine did
  // not put it there (its edit is then taken back).
  function insertEditMark(line) {
    var standIn = document.createTextNode('x');
    line.insertBefore(standIn, line.firstChild);
    var caret = document.createRange();
    caret.setStart(standIn, 0);
    var selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(caret);
    document.execCommand('insertHTML', false, '<div class="' + BLOCK_GROUP_CLASS + ' ' + EDIT_MARK_CLASS +
      '"><p class="udf-p">x</p></div><br class="Apple-interchange-newline">');
    standIn.remove();
    var mark = line.previousSibling;
    if (!mark || mark.nodeType !== 1 || !mark.classList.contains(EDIT_MARK_CLASS)) {
      document.execCommand('undo', false, null);
      return null;
    }
    while (mark.firstChild) {
      mark.firstChild.remove();
    }
    return mark;
  }

  // Starts an edit of the page's own before `line`, carried by a mark the engine inserts there;
  // null when the engine would not. `range` is the selection it replaces.
  function startCarriedEdit(line, range) {
    noteBlocksBeforeEdit(null);
    var before = selectionPoints(range);
    var mark = insertEditMark(line);
    if (mark === null) {
      selectPoints(before);
      return null;
    }
    return { mark: mark, changes: [], applied: true, before: before, after: null };
  }

  // The edit is done: the caret goes to `caret` ([node, offset]), where redo puts it again.
  function finishCarriedEdit(edit, caret) {
    edit.after = { start: caret, end: caret };
    selectPoints(edit.after);
    carriedEdits.push(edit);
    watchEditMarks();
  }

  // Watches the zones for the engine's undo and redo taking marks out and putting them back.
  var historyObserver = null;

  function watchEditMarks() {
    if (historyObserver !== null || typeof MutationObserver === 'undefined') {
      return;
    }
    historyObserver = new MutationObserver(function () {});
    editableZones().forEach(function (zone) {
      historyObserver.observe(zone, { childList: true, subtree: true });
    });
  }

  // At the engine's undo or redo, the page's edit whose mark that very step took out or put back
  // follows it; any other edit ends what redo could bring back. (A mark can also go with a
  // deletion and come back with its undo: that is no step of the edit it carries.)
  function followHistory(event) {
    var undo = event.inputType === 'historyUndo';
    if (!undo && event.inputType !== 'historyRedo') {
      carriedEdits = carriedEdits.filter(function (each) { return each.applied; });
      return;
    }
    if (historyObserver === null) {
      return;
    }
    var moved = new Set();
    historyObserver.takeRecords().forEach(function (record) {
      Array.prototype.forEach.call(undo ? record.removedNodes : record.addedNodes, function (node) { moved.add(node); });
    });
    var edits = undo ? carriedEdits.slice().reverse() : carriedEdits;
    edits.forEach(function (edit) {
      if (!moved.has(edit.mark) || edit.applied !== undo || edit.mark.isConnected === undo) {
        return;
      }
      if (undo) {
        edit.changes.slice().reverse().forEach(function (change) { change.revert(); });
        selectPoints(edit.before);
      } else {
        edit.changes.forEach(function (change) { change.apply(); });
        selectPoints(edit.after);
      }
      edit.applied = !undo;
    });
  }

  // ---- Pasted paragraphs --------------------------------------------------------------------
  // A paste that holds paragraph ends goes in as a word processor puts it in: each pasted
  // paragraph keeps its own element (its attributes and the run that closes it); the text before
  // the selection joins the first of them, and the piece after the last paragraph end, when the
  // paste has one, joins the text after the selection in the line the selection ended in, which
  // keeps its own element. So whole lines pasted at the start of a line, or onto an empty one,
  // come in as exactly those paragraphs before it, and the line is left as it was. The page makes
  // the edit itself, as one step of the editing history (see startCarriedEdit), in time in
  // proportion to its size.

  // The paragraph that holds `node`; null outside the paragraphs of the page.
  function lineOf(node) {
    var paragraph = findClosestParagraph(node);
    return paragraph && paragraph.tagName === 'P' ? paragraph : null;
  }

  // What holds a block's siblings: the zone or cell it stands in, looking through groups.
  function holderOf(block) {
    var holder = block.parentNode;
    while (holder && isBlockGroup(holder)) {
      holder = holder.parentNode;
    }
    return holder;
  }

  // The block at `node` or the nearest one from it in the direction, looking through groups.
  function blockFrom(holder, node, forward) {
    if (isBlockGroup(node) && (forward ? node.firstChild : node.lastChild)) {
      return blockFrom(holder, forward ? node.firstChild : node.lastChild, forward);
    }
    return isBlockGroup(node) || rendersNothingBetweenBlocks(node) ? adjacentBlock(holder, node, forward) : node;
  }

  // The line at a selection's end, and where in it: a point between the blocks of a zone or
  // group stands at the start of the block after it (or, at the end of the selection, at the end
  // of the block before it). Null for a point that is in no line.
  function linePoint(container, offset, atEnd) {
    if (container.nodeType === 1 && (ZONE_IDS[container.id] === true || isBlockGroup(container))) {
      var holder = isBlockGroup(container) ? holderOf(container) : container;
      var beside = container.childNodes[atEnd ? offset - 1 : offset];
      var block = beside ? blockFrom(holder, beside, !atEnd)
        : (container === holder ? null : adjacentBlock(holder, container, !atEnd));
      if (!block || block.nodeType !== 1 || block.tagName !== 'P') {
        return null;
      }
      return { line: block, container: block, offset: atEnd ? block.childNodes.length : 0 };
    }
    var line = lineOf(container);
    return line ? { line: line, container: container, offset: offset } : null;
  }

  // What cannot be split: a tab box, a list label, a picture, anything not editable.
  function isWhole(node) {
    return node.nodeType === 1 && (isTabBox(node) || node.tagName === 'IMG' ||
      node.getAttribute('data-udf-marker') === 'true' || node.getAttribute('contenteditable') === 'false');
  }

  function indexOf(node) {
    return Array.prototype.indexOf.call(node.parentNode.childNodes, node);
  }

  // Makes the point `at` in its line a place between two of the line's children, splitting the
  // text and the elements around it where it stands inside them, never into an empty piece (a
  // point at the edge of a text or element stands beside it). The child after the point, or null.
  function splitLineAt(edit, at) {
    var point = pointBesideWholePieces(at);
    var line = point.line;
    var container = point.container;
    var offset = point.offset;
    while (container !== line) {
      var length = container.nodeType === 3 ? container.length : container.childNodes.length;
      var parent = container.parentNode;
      var index = indexOf(container);
      if (offset > 0 && offset < length) {
        var text = container.nodeType === 3;
        performChange(edit, text ? splitTextChange(container, offset) : splitElementChange(container, offset));
        index = indexOf(container) + (text ? 1 : 0);
      } else if (offset > 0) {
        index++;
      }
      container = parent;
      offset = index;
    }
    return line.childNodes[offset] || null;
  }

  // The children of `line` before `end` (all with null) that are its text, list labels apart.
  function lineContentBefore(line, end) {
    var nodes = [];
    for (var node = line.firstChild; node && node !== end; node = node.nextSibling) {
      if (node.nodeType !== 1 || node.getAttribute('data-udf-marker') !== 'true') {
        nodes.push(node);
      }
    }
    return nodes;
  }

  // Where text put at the start of a paragraph goes: after its list label.
  function contentStart(paragraph) {
    var node = paragraph.firstChild;
    while (node && node.nodeType === 1 && node.getAttribute('data-udf-marker') === 'true') {
      node = node.nextSibling;
    }
    return node;
  }

  // A lone line break that keeps an empty paragraph one line high.
  function placeholderBreak(paragraph) {
    var content = lineContentBefore(paragraph, null);
    return content.length === 1 && content[0].nodeType === 1 && content[0].tagName === 'BR' ? content[0] : null;
  }

  // Moves `nodes` (a sibling run) to the start of `paragraph`'s text, taking the place of its
  // placeholder line break.
  function moveToStart(edit, nodes, paragraph) {
    var placeholder = placeholderBreak(paragraph);
    if (placeholder) {
      performChange(edit, moveChange([placeholder], null, null));
    }
    performChange(edit, moveChange(nodes, paragraph, contentStart(paragraph)));
  }

  // What of a paragraph's content joins another line: its text and boxes, without its list
  // label or the line break that keeps it open.
  function pieceContent(paragraph) {
    var nodes = lineContentBefore(paragraph, null);
    var last = nodes[nodes.length - 1];
    if (last && last.nodeType === 1 && last.tagName === 'BR') {
      nodes.pop();
    }
    return nodes;
  }

  // A paragraph made as Enter makes one from `line`: its attributes, but not the page's note of
  // the block it was loaded as.
  function lineLike(line) {
    var paragraph = line.cloneNode(false);
    paragraph.removeAttribute(LOADED_INDEX_ATTRIBUTE);
    return paragraph;
  }

  // The blocks from the one after `first` up to the one before `last`, in runs of siblings.
  function blockRunsBetween(first, last) {
    var holder = holderOf(first);
    var runs = [];
    for (var block = adjacentBlock(holder, first, true); block && block !== last;
         block = adjacentBlock(holder, block, true)) {
      var run = runs[runs.length - 1];
      if (run && run[run.length - 1].nextElementSibling === block) {
        run.push(block);
      } else {
        runs.push([block]);
      }
    }
    return runs;
  }

  // Whether nothing of a line (its list label apart) stands in `range`.
  function holdsNoText(range) {
    var content = range.cloneContents();
    Array.prototype.forEach.call(content.querySelectorAll('[data-udf-marker]'), function (marker) { marker.remove(); });
    return content.textContent === '' && content.querySelector('img, span.udf-tab') === null;
  }

  function isAtLineStart(point) {
    var range = document.createRange();
    range.setStart(point.line, 0);
    range.setEnd(point.container, point.offset);
    return holdsNoText(range);
  }

  function isAtLineEnd(point) {
    var range = document.createRange();
    range.setStart(point.container, point.offset);
    range.setEnd(point.line, point.line.childNodes.length);
    return holdsNoText(range);
  }

  // The selection's first and last line and where in them it starts and ends; null unless both
  // are lines of one zone or cell.
  function selectedLines(range) {
    var start = linePoint(range.startContainer, range.startOffset, false);
    var end = linePoint(range.endContainer, range.endOffset, true);
    return start && end && holderOf(start.line) === holderOf(end.line) ? { start: start, end: end } : null;
  }

  // `pasted`: { blocks: the pasted blocks that end with their paragraph end, open: the nodes
  // after the last paragraph end (none when the paste ends with one), openList: 'numbered' or
  // 'bulleted' when that piece was a list item }. Replaces the selection with it; false, with
  // nothing changed, where the paste holds no paragraph end or the selection does not start and
  // end in lines of one zone or cell.
  function insertPasted(pasted) {
    var selection = window.getSelection();
    if (pasted.blocks.length === 0 || !selection || selection.rangeCount === 0) {
      return false;
    }
    return replaceSelectedLines(selection.getRangeAt(0).cloneRange(), pasted);
  }

  function replaceSelectedLines(range, pasted) {
    var lines = selectedLines(range);
    if (!lines) {
      return false;
    }
    var last = lines.end.line;
    var edit = startCarriedEdit(last, range);
    if (edit === null) {
      return false;
    }
    // Split at the start first: a range follows the splits, so the end's place stays right. The
    // start's place is taken again after the split at the end, which may split what follows it.
    var endPlace = document.createRange();
    endPlace.setStart(range.endContainer, range.endOffset);
    var start = linePoint(range.startContainer, range.startOffset, false);
    var startAt = splitLineAt(edit, start);
    var startPlace = document.createRange();
    startPlace.setStart(start.line, startAt ? indexOf(startAt) : start.line.childNodes.length);
    var after = splitLineAt(edit, linePoint(endPlace.startContainer, endPlace.startOffset, true));
    startAt = start.line.childNodes[startPlace.startOffset] || null;

    var head = lineContentBefore(start.line, startAt);
    removeSelected(edit, start.line, startAt, last, after);
    var blocks = pasted.blocks.slice();
    if (head.length) {
      if (dropEndingLineFeed(edit, head) || !blocks.length || blocks[0].tagName !== 'P') {
        blocks.unshift(lineLike(start.line));
      }
      moveToStart(edit, head, blocks[0]);
    }
    if (start.line !== last) {
      performChange(edit, moveChange([start.line], null, null));
    }
    if (blocks.length) {
      insertBlocksBefore(edit, blocks, last);
    }
    finishCarriedEdit(edit, openPiece(edit, pasted, last, after));
    if (document.querySelector(LIST_PARTS_SELECTOR) !== null) {
      renumberListMarkers();
    }
    return true;
  }

  // A line feed of a run that ends the text before the paste ends a line, as the court's editor
  // has every line feed (the caret stands on the empty line it makes, or at the start of the text
  // after it): the text before keeps a line of its own, whose end that line feed becomes, and the
  // pasted lines follow it. Whether `head`, that text, ended so; a field's value keeps its own.
  function dropEndingLineFeed(edit, head) {
    var last = head[head.length - 1];
    var text = last.nodeType === 3 ? last : edgeTextNode(last, true);
    if (!text || !/\n$/.test(text.nodeValue) || fieldOf(text) !== null) {
      return false;
    }
    performChange(edit, splitTextChange(text, text.length - 1));
    performChange(edit, moveChange([text.nextSibling], null, null));
    return true;
  }

  // Takes out what the selection held: from `startAt` in the first line to `after` in the last,
  // the blocks between included.
  function removeSelected(edit, firstLine, startAt, last, after) {
    var selected = [];
    if (firstLine === last) {
      for (var node = startAt; node && node !== after; node = node.nextSibling) {
        selected.push(node);
      }
    } else {
      for (var tail = startAt; tail; tail = tail.nextSibling) {
        selected.push(tail);
      }
      if (selected.length) {
        performChange(edit, moveChange(selected, null, null));
      }
      blockRunsBetween(firstLine, last).forEach(function (run) { performChange(edit, moveChange(run, null, null)); });
      selected = lineContentBefore(last, after);
    }
    if (selected.length) {
      performChange(edit, moveChange(selected, null, null));
    }
  }

  // The piece after the last paragraph end joins the text of `last` left after the selection, and
  // `last` becomes a list item when that piece was one. An empty line keeps its placeholder line
  // break (and shows its closing run's font). The caret: after the piece.
  function openPiece(edit, pasted, last, after) {
    var open = pasted.open || [];
    if (open.length) {
      var placeholder = placeholderBreak(last);
      if (placeholder) {
        performChange(edit, moveChange([placeholder], null, null));
      }
      performChange(edit, moveChange(open, last, after && after.isConnected && after.parentNode === last ? after : null));
    }
    if (pasted.openList) {
      performChange(edit, attributesChange(last, function (line) {
        setListItem(line, pasted.openList === 'numbered', true, null);
      }));
    }
    if (isEmptyParagraph(last) && last.querySelector('br') === null) {
      performChange(edit, moveChange([document.createElement('br')], last, null));
      performChange(edit, attributesChange(last, showClosingRunOf));
    }
    var lastOpen = open[open.length - 1];
    if (lastOpen) {
      var text = lastOpen.nodeType === 3 ? lastOpen : (isWhole(lastOpen) ? null : edgeTextNode(lastOpen, true));
      return text ? [text, text.length] : [last, indexOf(lastOpen) + 1];
    }
    var first = contentStart(last);
    return first && first.nodeType === 3 ? [first, 0] : [last, first ? indexOf(first) : last.childNodes.length];
  }

  // Puts `blocks` before `last`. A long run in the body goes in as groups of the body's own, as
  // a long body is held when it opens, so that the engine skips what is off screen (typing after
  // the paste stays quick); the group `last` stands in is split before it, since groups stand in
  // the zone.
  function insertBlocksBefore(edit, blocks, last) {
    var zone = bodyZone();
    var parent = last.parentNode;
    if (blocks.length <= BLOCKS_PER_GROUP || (parent !== zone && !(isBlockGroup(parent) && parent.parentNode === zone))) {
      performChange(edit, moveChange(blocks, parent, last));
      return;
    }
    var measured = [];
    var before = last;
    if (parent !== zone) {
      before = newBlockGroup();
      performChange(edit, moveChange([before], zone, parent.nextSibling));
      var rest = [];
      for (var node = last; node; node = node.nextSibling) {
        rest.push(node);
      }
      performChange(edit, moveChange(rest, before, null));
      parent.classList.add(OPEN_GROUP_CLASS);
      measured.push(parent, before);
    }
    var groups = [];
    for (var i = 0; i < blocks.length; i += BLOCKS_PER_GROUP) {
      var group = newBlockGroup();
      putNodes(blocks.slice(i, i + BLOCKS_PER_GROUP), group, null);
      groups.push(group);
    }
    // Measuring lays each group out: only the last, which the caret follows, is measured now;
    // the others are skipped at once, as tall as it makes them for now.
    var others = groups.slice(0, -1);
    others.forEach(function (each) { each.classList.remove(OPEN_GROUP_CLASS); });
    performChange(edit, moveChange(groups, zone, before));
    var lastGroup = groups[groups.length - 1];
    var blockHeight = skipMeasuredGroups(measured.concat(lastGroup)).pop() / lastGroup.children.length;
    others.forEach(function (each) {
      each.style.containIntrinsicHeight = 'auto ' + (blockHeight * each.children.length).toFixed(2) + 'px';
    });
    measureInTurns(others);
  }

  // Groups whose height is only guessed, measured a few in each turn of the event loop: the
  // page answers keys between the turns.
  var groupsToMeasure = [];
  var GROUPS_MEASURED_PER_TURN = 2;

  function measureInTurns(groups) {
    var idle = groupsToMeasure.length === 0;
    groupsToMeasure = groupsToMeasure.concat(groups);
    if (idle && groupsToMeasure.length) {
      setTimeout(measureSomeGroups, 0);
    }
  }

  function measureSomeGroups() {
    var some = [];
    while (groupsToMeasure.length && some.length < GROUPS_MEASURED_PER_TURN) {
      var group = groupsToMeasure.shift();
      if (group.isConnected && holdsBlocks(group)) {
        group.classList.add(OPEN_GROUP_CLASS);
        some.push(group);
      }
    }
    skipMeasuredGroups(some);
    if (groupsToMeasure.length) {
      setTimeout(measureSomeGroups, 0);
    }
  }

  // ---- Pasted pictures ----------------------------------------------------------------------
  // A document holds pictures as their data. A web page's markup names its pictures by their
  // address; a picture whose data the clipboard does not hold as well is left out, and the
  // application is told how many were.

  function isPictureData(source) {
    return /^data:image\/[^;,]*;base64,/i.test(source || '');
  }

  function clipboardPictures(data) {
    var files = [];
    var items = data.items || [];
    for (var i = 0; i < items.length; i++) {
      var file = items[i].kind === 'file' && /^image\//i.test(items[i].type) ? items[i].getAsFile() : null;
      if (file) {
        files.push(file);
      }
    }
    return files;
  }

  function pictureDataOf(file) {
    return new Promise(function (resolve) {
      var reader = new FileReader();
      reader.onload = function () { resolve(isPictureData(reader.result) ? reader.result : null); };
      reader.onerror = function () { resolve(null); };
      reader.readAsDataURL(file);
    });
  }

  function addressedPictures(container) {
    return Array.prototype.filter.call(container.querySelectorAll('img'), function (image) {
      return !isPictureData(image.getAttribute('src'));
    });
  }

  // Each addressed picture takes the clipboard's picture in turn when the clipboard holds one
  // for each (a picture copied from a web page comes so); otherwise none can be told apart.
  function withPictureData(markup, pictures) {
    var template = document.createElement('template');
    template.innerHTML = markup;
    // A source set would show the web's picture in place of the data.
    Array.prototype.forEach.call(template.content.querySelectorAll('picture source'), function (source) { source.remove(); });
    Array.prototype.forEach.call(template.content.querySelectorAll('img'), function (image) {
      image.removeAttribute('srcset');
      image.removeAttribute('sizes');
    });
    var addressed = addressedPictures(template.content);
    var usable = pictures.length === addressed.length && pictures.every(function (picture) { return picture !== null; });
    var leftOut = 0;
    addressed.forEach(function (image, index) {
      if (usable) {
        image.setAttribute('src', pictures[index]);
      } else {
        image.remove();
        leftOut++;
      }
    });
    return { markup: template.innerHTML, leftOut: leftOut };
  }

  function pasteWithPictureData(markup, files, range) {
    Promise.all(files.map(pictureDataOf)).then(function (pictures) {
      var pasted = withPictureData(markup, pictures);
      if (range.startContainer.isConnected) {
        var selection = window.getSelection();
        selection.removeAllRanges();
        selection.addRange(range);
      }
      editCommand('insertHTML', false, pasted.markup);
      changed();
      if (pasted.leftOut > 0) {
        post('picturesLeftOut', { count: pasted.leftOut });
      }
    });
  }

  // The copied part of a clipboard page that marks it, as a browser's copy does.
  function pastedFragment(html) {
    var start = html.indexOf('<!--StartFragment-->');
    var end = html.indexOf('<!--EndFragment-->');
    return start >= 0 && end > start ? html.slice(start + '<!--StartFragment-->'.length, end) : html;
  }

  function namesPicturesByAddress(content) {
    return content.querySelector('img') !== null && addressedPictures(content).length > 0;
  }

  // A paste of our own markup goes in as one edit of the engine with boxes in place of the
  // tabs, another program's markup as the page's own (pasteLines), plain text with tabs or line
  // breaks as typed (pastePlainText); markup with pictures by address goes in with the
  // pictures' data; any other paste is the engine's.
  function onPaste(event) {
    var data = event.clipboardData;
    if (!data || !zoneAndBlockOf(anchorNode() || document.body)) {
      return;
    }
    var html = data.getData('text/html');
    var text = data.getData('text/plain');
    var selection = window.getSelection();
    // The copied part, read once by all that follows: a long paste's markup takes long to read.
    var template = html ? templateOf(pastedFragment(html)) : null;
    if (template && namesPicturesByAddress(template.content)) {
      if (!selection || selection.rangeCount === 0) {
        return;
      }
      event.preventDefault();
      pasteWithPictureData(pastedMarkupOfHTML(pastedFragment(html)), clipboardPictures(data), selection.getRangeAt(0).cloneRange());
      return;
    }
    if (html && isOwnMarkup(html)) {
      event.preventDefault();
      if (!insertPasted(ownPasted(template))) {
        editCommand('insertHTML', false, pastedMarkupOfHTML(pastedFragment(html)));
      }
      changed();
      return;
    }
    var lines = template ? pastedLines(template.content) : null;
    if (lines !== null && lines.some(function (line) { return line.table || line.items.length > 0; })) {
      event.preventDefault();
      pasteLines(lines);
      changed();
    } else if ((!html || lines !== null) && /[\t\r\n]/.test(text)) {
      event.preventDefault();
      pastePlainText(text, selection);
      changed();
    }
  }

  // The engine binds these keys in editable text as well; the page runs them itself so that
  // one press toggles once, whether or not the application's menu saw it first.
  var STYLE_KEYS = { b: 'bold', i: 'italic', u: 'underline' };

  // Whether the caret stands at the start of the paragraph's text, right after its label.
  function caretRightAfter(marker, selection) {
    if (!selection.isCollapsed || selection.rangeCount === 0) {
      return false;
    }
    var before = document.createRange();
    before.setStartAfter(marker);
    var caret = selection.getRangeAt(0);
    if (before.comparePoint(caret.startContainer, caret.startOffset) < 0) {
      return false;
    }
    before.setEnd(caret.startContainer, caret.startOffset);
    return before.toString() === '' && before.cloneContents().querySelector('img, span.udf-tab') === null;
  }

  // Backspace at the start of a list item joins it to the paragraph before, label and all, as
  // one edit of the engine (which would otherwise take the label alone); with no paragraph
  // before, the item stops being one.
  function onBackspaceInListItem(event) {
    var selection = window.getSelection();
    var paragraph = selection && selection.rangeCount ? findClosestParagraph(selection.anchorNode) : null;
    var marker = paragraph ? directMarker(paragraph) : null;
    if (!marker || event.ctrlKey || event.metaKey || event.altKey || event.shiftKey || !caretRightAfter(marker, selection)) {
      return;
    }
    event.preventDefault();
    var zone = zoneAndBlockOf(paragraph);
    var previous = zone && zone.block === paragraph ? adjacentBlock(zone.zone, paragraph, false) : paragraph.previousElementSibling;
    if (previous && previous.tagName === 'P' && previous.classList.contains('udf-p')) {
      joinLines(previous, paragraph);
      renumberListMarkers();
      changed();
      return;
    }
    setListItem(paragraph, paragraph.getAttribute('data-udf-numbered') === 'true', false);
    renumberListMarkers();
    changed();
  }

  // The empty item ends the list: Enter there makes it a plain paragraph, as word processors
  // do, instead of adding one empty item after another.
  function onEnterInEmptyListItem(event) {
    var selection = window.getSelection();
    var paragraph = selection && selection.rangeCount && selection.isCollapsed ? findClosestParagraph(selection.anchorNode) : null;
    if (!paragraph || !directMarker(paragraph) || event.ctrlKey || event.metaKey || event.altKey || event.shiftKey ||
        !isEmptyParagraph(paragraph)) {
      return;
    }
    event.preventDefault();
    setListItem(paragraph, paragraph.getAttribute('data-udf-numbered') === 'true', false);
    renumberListMarkers();
    changed();
  }

  function isEmptyParagraph(paragraph) {
    var content = paragraph.cloneNode(true);
    var markers = content.querySelectorAll('[data-udf-marker]');
    for (var i = 0; i < markers.length; i++) {
      markers[i].remove();
    }
    return content.textContent.replace(/\u200B/g, '') === '' && content.querySelector('img, span.udf-tab, .udf-field') === null;
  }

  // A caret before an item's label (where Ctrl+Home, Home or an arrow key leave it) would type
  // in front of the label, text the page shows there but saves after it: it goes to the start
  // of the item's text.
  function keepCaretInItemText() {
    var selection = window.getSelection();
    if (!selection || selection.rangeCount === 0 || !selection.isCollapsed) {
      return;
    }
    var paragraph = findClosestParagraph(selection.anchorNode);
    var marker = paragraph ? directMarker(paragraph) : null;
    if (!marker || paragraph.firstChild !== marker) {
      return;
    }
    var afterMarker = document.createRange();
    afterMarker.setStartAfter(marker);
    if (afterMarker.comparePoint(selection.anchorNode, selection.anchorOffset) >= 0) {
      return;
    }
    var textStart = itemTextStart(paragraph, marker);
    if (textStart) {
      afterMarker.setStart(textStart, 0);
    }
    afterMarker.collapse(true);
    selection.removeAllRanges();
    selection.addRange(afterMarker);
  }

  // The item's first text node when typing there types plain item text: not in a field, a tab
  // box or another label.
  function itemTextStart(paragraph, marker) {
    var walker = document.createTreeWalker(paragraph, NodeFilter.SHOW_TEXT);
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      if (marker.contains(node)) {
        continue;
      }
      var holder = node.parentNode;
      return holder.closest('.udf-field, [contenteditable="false"], [data-udf-marker]') === null && holder.isContentEditable ? node : null;
    }
    return null;
  }

  // On an empty line the engine's Home goes to the document's first line (so Home, Shift+Down and
  // Delete took out that line): the caret there already stands at the line's start, and stays.
  function keepCaretOnEmptyLine(event) {
    if (event.key !== 'Home' || event.ctrlKey || event.metaKey || event.altKey) {
      return;
    }
    var selection = window.getSelection();
    var paragraph = selection && selection.rangeCount > 0 ? findClosestParagraph(selection.focusNode) : null;
    if (paragraph && paragraph.tagName === 'P' && isEmptyParagraph(paragraph)) {
      event.preventDefault();
    }
  }

  // Down and Up from a line's start go to the start of the line below or above, as in a word
  // processor. The engine puts the caret after a tab box that opens that line, and from before a
  // tab box that opens the caret's own line it moves only past that box: Home and Shift+Down
  // selected the next line's tab too, or only the line's own tab. A line that wraps, or one beside
  // anything but a line, is left to the engine.
  function moveByLineFromLineStart(event) {
    if ((event.key !== 'ArrowDown' && event.key !== 'ArrowUp') || event.ctrlKey || event.metaKey || event.altKey) {
      return;
    }
    var selection = window.getSelection();
    var line = selection && selection.rangeCount > 0 ? paragraphStartedAt(selection.focusNode, selection.focusOffset) : null;
    var target = line ? lineBeside(line, event.key === 'ArrowDown') : null;
    if (!target || !fitsOneLine(event.key === 'ArrowDown' ? line : target)) {
      return;
    }
    event.preventDefault();
    if (event.shiftKey) {
      selection.extend(target, 0);
    } else {
      selection.collapse(target, 0);
    }
  }

  // The paragraph right below or above `line` among the blocks of its holder.
  function lineBeside(line, below) {
    var holder = blocksHolderOf(line);
    var beside = ZONE_IDS[holder.id] === true ? adjacentBlock(holder, line, below) :
      (below ? line.nextElementSibling : line.previousElementSibling);
    return beside && beside.tagName === 'P' && beside.getAttribute('data-udf-page-break') !== 'true' ? beside : null;
  }

  // Whether the paragraph's content stands on one line on the page.
  function fitsOneLine(paragraph) {
    var content = document.createRange();
    content.selectNodeContents(paragraph);
    var rects = content.getClientRects();
    var bottom = null;
    for (var i = 0; i < rects.length; i++) {
      if (bottom !== null && rects[i].top >= bottom - 1) {
        return false;
      }
      bottom = bottom === null ? rects[i].bottom : Math.max(bottom, rects[i].bottom);
    }
    return true;
  }

  function typesText(event) {
    return !event.ctrlKey && !event.metaKey && !event.altKey && !!event.key && (event.key.length === 1 || event.key === 'Enter');
  }

  function onKeyDown(event) {
    if (!typesText(event) || event.key.length !== 1) {
      forgetStyleStates();
    }
    focusBodyForTyping(event);
    openGroupsForKey(event);
    keepCaretOnEmptyLine(event);
    moveByLineFromLineStart(event);
    if (typesText(event)) {
      keepCaretInItemText();
    }
    if (event.key === 'Enter') {
      onEnterInEmptyListItem(event);
      return;
    }
    if (event.key === 'Backspace') {
      onBackspaceInListItem(event);
      return;
    }
    if (event.key === 'Tab') {
      onTab(event);
      return;
    }
    var command = STYLE_KEYS[(event.key || '').toLowerCase()];
    if (command && (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey) {
      event.preventDefault();
      exec(command);
    }
  }

  function onInput(event) {
    followHistory(event);
    replaceFontSizeMarkersAfterInput(event);
    if (event.inputType === 'insertParagraph') {
      showClosingRunsAfterEnter();
    }
    renumberAfterStructuralEdit();
    if (event.inputType === 'insertText') {
      scheduleDirtyNotify();
      notifySelection();
    } else {
      changed();
    }
  }

  // ---- Caret on the sheet ------------------------------------------------------------------
  // The sheet's margins, the zone labels and the desk around the sheet are not editable: a
  // press there puts the caret into the nearest zone, on the line level with the press
  // (above a zone its first line, below it its last), as a click beside a line of a paper
  // document does.

  function editableZones() {
    return ['udf-header-zone', 'udf-body-zone', 'udf-footer-zone'].map(function (id) {
      return document.getElementById(id);
    }).filter(function (zone) { return zone !== null; });
  }

  function nearestZone(y) {
    var best = null;
    var bestDistance = Infinity;
    editableZones().forEach(function (zone) {
      var box = windowBoxOf(zone);
      var distance = y < box.top ? box.top - y : (y > box.bottom ? y - box.bottom : 0);
      if (distance < bestDistance) {
        best = zone;
        bestDistance = distance;
      }
    });
    return best;
  }

  function caretRangeNear(zone, x, y) {
    var box = windowBoxOf(zone);
    // The engine hit-tests whole pixels: the first whole pixel inside the box's edge comes as
    // near a line's ends as a point can (a fixed 2 px went past half a letter at 50 %).
    var inside = function (value, low, high) { return Math.min(Math.max(value, Math.floor(low) + 1), Math.ceil(high) - 1); };
    var range = document.caretRangeFromPoint ? document.caretRangeFromPoint(inside(x, box.left, box.right), inside(y, box.top, box.bottom)) : null;
    if (range && zone.contains(range.startContainer)) {
      return range;
    }
    return null;
  }

  // The start of the zone's first paragraph (or its end), or the zone itself when it has none.
  function zoneEdgeRange(zone, atEnd) {
    var paragraphs = zone.querySelectorAll('p.udf-p');
    var target = paragraphs.length ? paragraphs[atEnd ? paragraphs.length - 1 : 0] : zone;
    var range = document.createRange();
    range.selectNodeContents(target);
    range.collapse(!atEnd);
    var marker = atEnd ? null : directMarker(target);
    if (marker) {
      range.setStartAfter(marker);
      range.collapse(true);
    }
    return range;
  }

  function placeCaret(zone, range) {
    zone.focus({ preventScroll: true });
    var selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
  }

  function isInEditableZone(node) {
    var place = node ? zoneAndBlockOf(node) : null;
    return place !== null;
  }

  function onSheetMouseDown(event) {
    var target = event.target;
    var workspace = document.getElementById('workspace');
    var bar = imageBar();
    if (event.button !== 0 || !workspace || !workspace.contains(target) || isInEditableZone(target) ||
        (bar && bar.contains(target))) {
      return;
    }
    var zone = nearestZone(event.clientY);
    if (!zone) {
      return;
    }
    var range = caretRangeNear(zone, event.clientX, event.clientY);
    event.preventDefault();
    placeCaret(zone, range || zoneEdgeRange(zone, event.clientY > windowBoxOf(zone).bottom));
  }

  // A page opens with the caret at the start of its body.
  function placeCaretAtStart() {
    var zone = bodyZone();
    if (zone) {
      placeCaret(zone, zoneEdgeRange(zone, false));
    }
  }

  // A key that would type while nothing editable has the focus (the focus on the page itself)
  // types at the start of the body instead of scrolling the page.
  function focusBodyForTyping(event) {
    var active = document.activeElement;
    if (active && active.isContentEditable) {
      return;
    }
    if (event.ctrlKey || event.metaKey || event.altKey || !event.key || (event.key.length !== 1 && event.key !== 'Enter')) {
      return;
    }
    placeCaretAtStart();
  }

  function onClick(event) {
    var target = event.target;
    var bar = imageBar();
    if (target && target.tagName === 'IMG' && target.classList.contains('udf-img')) {
      if (selectedImage && selectedImage !== target) {
        selectedImage.classList.remove('selected-img');
      }
      selectedImage = target;
      target.classList.add('selected-img');
      setImageBarVisible(true);
      return;
    }
    if (bar && bar.contains(target)) {
      return;
    }
    deselectImage();
  }

  function wireImageBar() {
    var bar = imageBar();
    if (!bar) {
      return;
    }
    var buttons = bar.querySelectorAll('button[data-udf-action]');
    for (var i = 0; i < buttons.length; i++) {
      buttons[i].addEventListener('click', function (event) {
        var button = event.currentTarget;
        var action = button.getAttribute('data-udf-action');
        var value = Number(button.getAttribute('data-udf-value'));
        if (action === 'resize') {
          resizeSelectedImage(value);
        } else if (action === 'width') {
          setSelectedImageWidth(value);
        } else if (action === 'remove') {
          removeSelectedImage();
        }
      });
    }
  }

  document.execCommand('defaultParagraphSeparator', false, 'p');
  document.addEventListener('input', onInput);
  document.addEventListener('selectionchange', notifySelection);
  document.addEventListener('selectionchange', keepCaretInItemText);
  document.addEventListener('click', onClick);
  document.addEventListener('mousedown', onSheetMouseDown);
  document.addEventListener('mousedown', forgetStyleStates);
  document.addEventListener('mousedown', notePress, true);
  document.addEventListener('keydown', onKeyDown);
  document.addEventListener('copy', copySelection);
  document.addEventListener('cut', onCut);
  document.addEventListener('paste', onPaste);
  document.addEventListener('beforeinput', noteBlocksBeforeEdit);
  document.addEventListener('input', noteHistoryStep);
  // Edits that come without a key press first: paste, drop, input methods, spelling fixes.
  document.addEventListener('beforeinput', openGroupsBesideSelection);
  document.addEventListener('beforeinput', typeBesideField);
  document.addEventListener('beforeinput', typeAfterTabBox);
  document.addEventListener('beforeinput', joinLinesOnDelete);
  document.addEventListener('beforeinput', takeOutSelectionAcrossLines);
  document.addEventListener('input', keepCaretOfJoin);
  wireImageBar();
  fitSheetToWidth();
  window.addEventListener('resize', fitSheetToWidth);
  document.fonts.ready.then(watchSheetHeight);
  watchLoadedBlocks();
  watchTabs();
  watchListStructure();
  placeCaretAtStart();

  window.VelkUDF = {
    setZoom: setZoom,
    setDarkPaper: setDarkPaper,
    exec: exec,
    selectAll: selectAll,
    transformCase: transformCase,
    setFontFamily: function (family) {
      editCommand('fontName', false, family);
      changed();
    },
    setFontSize: function (pt) {
      applyFontSizePt(pt);
      changed();
    },
    setAlignment: setAlignment,
    setLineSpacing: setLineSpacing,
    toggleList: toggleList,
    adjustIndent: adjustIndent,
    insertTable: insertTable,
    tableAction: tableAction,
    insertImage: insertImage,
    resizeSelectedImage: resizeSelectedImage,
    setSelectedImageWidth: setSelectedImageWidth,
    removeSelectedImage: removeSelectedImage,
    insertPageBreak: insertPageBreak,
    insertField: insertField,
    find: find,
    replaceCurrent: replaceCurrent,
    replaceAll: replaceAll,
    serializeSnapshot: function () {
      notePull();
      return serializeSnapshot();
    },
    serializeChangedBlocks: function () {
      notePull();
      return serializeChangedBlocks();
    },
    markSaved: markSaved
  };
})();
