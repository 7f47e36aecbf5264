  var el = findEl(TARGET);
  if (!el) return JSON.stringify({ ok: false, found: false, label: '' });
  var label = [el.getAttribute('aria-label'), el.getAttribute('title'), el.getAttribute('data-testid'),
               String(el.innerText || '').slice(0, 80)].filter(function (part) { return part; }).join(' ');
  return JSON.stringify({ ok: true, found: true, tag: el.tagName.toLowerCase(), label: label });
