  var root = document.querySelector('#main, main, [role="main"], .messages-layout, [data-testid="conversation-panel-messages"]') || document.body;
  var raw = '';
  try { raw = root ? root.innerText : ''; } catch (e) { raw = ''; }
  var text = String(raw || '').split(/[\r\n]+/).map(function (line) {
    return line.replace(/\s+/g, ' ').trim();
  }).filter(function (line) { return line.length > 0; }).join('\n');
  if (text.length > MAX) text = text.slice(text.length - MAX);
  return JSON.stringify({ ok: true, title: document.title, url: location.href, text: text });
