  var el = findEl(TARGET);
  if (!el) return JSON.stringify({ ok: false, error: 'Target not found: ' + TARGET });
  try { el.scrollIntoView({ behavior: 'instant', block: 'center', inline: 'center' }); } catch (e) {}
  try { el.focus(); } catch (e) {}
  var resolved = String(el.getAttribute('aria-label') || el.innerText || el.tagName || '').replace(/\s+/g, ' ').trim().slice(0, 80);
  showHighlightRing(el, BADGE || resolved || 'Click');
  try {
    el.click();
  } catch (e) {
    return JSON.stringify({ ok: false, error: String(e) });
  }
  return JSON.stringify({ ok: true, clicked: resolved });
