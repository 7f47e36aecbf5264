  var COMPOSERS = ['footer [contenteditable="true"][role="textbox"]', '[data-testid="conversation-compose-box-input"]',
                   '#editable-message-text', '[role="textbox"][contenteditable="true"]', 'textarea',
                   'input[type="text"]', 'input[type="search"]'];

  // The target, else the first message field of the page; says which of the two it found.
  function findComposer(target) {
    var el = findEl(target);
    if (el) return { el: el, fallback: false };
    for (var i = 0; i < COMPOSERS.length; i++) {
      var candidate = document.querySelector(COMPOSERS[i]);
      if (candidate) return { el: candidate, fallback: true };
    }
    return null;
  }

  function describe(el) {
    var name = el.getAttribute('aria-label') || el.getAttribute('placeholder') || el.getAttribute('name') || el.id || '';
    return el.tagName.toLowerCase() + (name ? ' "' + String(name).replace(/\s+/g, ' ').trim().slice(0, 60) + '"' : '');
  }

  function result(fields, found) {
    if (found.fallback) {
      // The agent asked for another field: it must know its text went elsewhere.
      fields.fallback = true;
      fields.note = 'Target not found: ' + TARGET + '; filled ' + describe(found.el) + ' instead';
    }
    return JSON.stringify(fields);
  }

  var found = findComposer(TARGET);
  if (!found) return JSON.stringify({ ok: false, error: 'Input element not found: ' + TARGET });
  var el = found.el;
  try { el.scrollIntoView({ behavior: 'instant', block: 'center' }); } catch (e) {}
  try { el.focus(); } catch (e) {}
  showHighlightRing(el, BADGE || 'Draft');
  if (el.isContentEditable) {
    try {
      var range = document.createRange();
      range.selectNodeContents(el);
      var selection = window.getSelection();
      selection.removeAllRanges();
      selection.addRange(range);
      if (!document.execCommand('insertText', false, VALUE)) {
        el.textContent = VALUE;
        el.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: VALUE }));
      }
    } catch (e) {
      el.textContent = VALUE;
      el.dispatchEvent(new Event('input', { bubbles: true }));
    }
    return result({ ok: true, mode: 'contenteditable', length: VALUE.length }, found);
  }
  var tag = el.tagName.toLowerCase();
  if (tag === 'input' || tag === 'textarea') {
    var proto = tag === 'input' ? HTMLInputElement.prototype : HTMLTextAreaElement.prototype;
    var descriptor = Object.getOwnPropertyDescriptor(proto, 'value');
    if (descriptor && descriptor.set) descriptor.set.call(el, VALUE); else el.value = VALUE;
    el.dispatchEvent(new Event('input', { bubbles: true }));
    el.dispatchEvent(new Event('change', { bubbles: true }));
    return result({ ok: true, mode: tag, length: VALUE.length }, found);
  }
  return JSON.stringify({ ok: false, error: 'Target is not an editable field (' + tag + ')' });
