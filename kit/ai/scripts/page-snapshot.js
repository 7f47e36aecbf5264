  function clean(text, n) {
    var s = String(text == null ? '' : text).replace(/\s+/g, ' ').trim();
    return s.length > n ? s.slice(0, n) + '…' : s;
  }

  function normalizedLines(text) {
    return String(text || '').split(/[\r\n]+/).map(function (line) {
      return line.replace(/\s+/g, ' ').trim();
    }).filter(function (line) { return line.length > 0; });
  }

  function collectDeepRoots() {
    var roots = [document];
    var seen = new Set();
    for (var i = 0; i < roots.length && roots.length < 40; i++) {
      var all;
      try { all = roots[i].querySelectorAll('*'); } catch (e) { continue; }
      for (var j = 0; j < all.length; j++) {
        var shadow = all[j].shadowRoot;
        if (shadow && !seen.has(shadow)) {
          seen.add(shadow);
          roots.push(shadow);
        }
      }
    }
    return roots;
  }

  function isVisible(el) {
    if (!el.getBoundingClientRect) return false;
    var box = el.getBoundingClientRect();
    var style = window.getComputedStyle(el);
    if (!box || style.display === 'none' || style.visibility === 'hidden' || style.opacity === '0') return false;
    return box.width > 1 && box.height > 1;
  }

  // Payment and sign-in fields hold secrets as much as passwords do.
  var SENSITIVE_AUTOCOMPLETE = ['current-password', 'new-password', 'one-time-code', 'cc-number', 'cc-csc',
                                'cc-exp', 'cc-exp-month', 'cc-exp-year'];

  function isSensitive(el) {
    if ((el.getAttribute('type') || '').toLowerCase() === 'password') return true;
    var tokens = (el.getAttribute('autocomplete') || '').toLowerCase().split(/\s+/);
    return tokens.some(function (token) { return SENSITIVE_AUTOCOMPLETE.indexOf(token) >= 0; });
  }

  function kindOf(el) {
    var role = (el.getAttribute('role') || '').toLowerCase();
    if (el.isContentEditable || role === 'textbox') return 'textbox';
    if (role === 'button') return 'button';
    var tag = el.tagName.toLowerCase();
    if (tag === 'input' && el.getAttribute('type')) return 'input:' + el.getAttribute('type').toLowerCase();
    return tag;
  }

  function labelOf(el) {
    var aria = el.getAttribute('aria-label') || el.getAttribute('title');
    if (aria && clean(aria, 80)) return clean(aria, 80);
    var inner = clean(el.innerText || el.textContent, 90);
    if (inner) return inner;
    var placeholder = clean(el.getAttribute('placeholder'), 60);
    if (placeholder) return placeholder;
    return clean(el.getAttribute('data-testid'), 80);
  }

  function valueOf(el) {
    var tag = el.tagName.toLowerCase();
    if (tag !== 'input' && tag !== 'textarea' && tag !== 'select') return '';
    if (isSensitive(el)) return el.value ? '••••' : '';
    return clean(el.value, 60);
  }

  var SELECTORS = {
    all: 'a[href], button, input, textarea, select, [role="button"], [role="textbox"], [role="listitem"], [role="row"], [contenteditable="true"], [tabindex="0"]',
    forms: 'input, textarea, select, [role="textbox"], [contenteditable="true"], button[type="submit"]',
    buttons: 'button, [role="button"], input[type="submit"], input[type="button"]',
    links: 'a[href]'
  };
  var selector = SELECTORS[MODE] || SELECTORS.all;
  var refMap = new Map();
  window.__velkRefMap = refMap;
  var seen = new Set();
  var elements = [];
  var roots = collectDeepRoots();
  for (var r = 0; r < roots.length && elements.length < MAX_NODES; r++) {
    var matches;
    try { matches = roots[r].querySelectorAll(selector); } catch (e) { continue; }
    for (var m = 0; m < matches.length; m++) {
      var el = matches[m];
      if (seen.has(el) || !isVisible(el)) continue;
      seen.add(el);
      if (elements.length >= MAX_NODES) break;
      var label = labelOf(el);
      var value = valueOf(el);
      var tag = el.tagName.toLowerCase();
      if (!label && tag !== 'input' && tag !== 'textarea' && !el.isContentEditable) continue;
      var ref = '@e' + (elements.length + 1);
      refMap.set(ref, el);
      var parts = [ref, '[' + kindOf(el) + ']'];
      if (label) parts.push('"' + label + '"');
      if (value) parts.push('val="' + value + '"');
      if (el.disabled || el.getAttribute('aria-disabled') === 'true') parts.push('(disabled)');
      elements.push(parts.join(' '));
    }
  }

  var textRoot = document.querySelector('main, [role="main"], #main') || document.body;
  var bodyText = '';
  try { bodyText = textRoot ? textRoot.innerText : ''; } catch (e) { bodyText = ''; }
  var lines = normalizedLines(bodyText);
  var text = lines.join('\n');
  if (text.length > MAX_TEXT) text = text.slice(0, MAX_TEXT) + '\n…[truncated]';

  var previous = window.__velkLastSnapshot;
  window.__velkLastSnapshot = { url: location.href, title: document.title, elements: elements, lines: lines };
  if (DIFF && previous && previous.url === location.href) {
    var before = new Set(previous.elements);
    var now = new Set(elements);
    var added = elements.filter(function (line) { return !before.has(line); });
    var removed = 0;
    before.forEach(function (line) { if (!now.has(line)) removed++; });
    var oldLines = new Set(previous.lines);
    var newLines = lines.filter(function (line) { return !oldLines.has(line); });
    var addedText = newLines.join('\n');
    if (addedText.length > MAX_TEXT) addedText = addedText.slice(addedText.length - MAX_TEXT);
    return JSON.stringify({
      ok: true, isDiff: true,
      unchanged: added.length === 0 && removed === 0 && newLines.length === 0 && previous.title === document.title,
      title: document.title, url: location.href, nodeCount: elements.length,
      addedElements: added, removedCount: removed, addedText: addedText
    });
  }
  return JSON.stringify({ ok: true, isDiff: false, title: document.title, url: location.href,
                          nodeCount: elements.length, elements: elements, text: text });
