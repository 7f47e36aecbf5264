  // A short-lived ring around the element the agent acts on, so the user sees what it does.
  function showHighlightRing(el, badgeText) {
    try {
      if (!el || !el.getBoundingClientRect || !document.body) return;
      var box = el.getBoundingClientRect();
      if (!box || box.width < 2 || box.height < 2) return;
      var old = document.getElementById('__velkAgentHighlightRing');
      if (old) old.remove();
      var ring = document.createElement('div');
      ring.id = '__velkAgentHighlightRing';
      ring.style.cssText = [
        'position:fixed',
        'left:' + Math.max(0, box.left - 3) + 'px',
        'top:' + Math.max(0, box.top - 3) + 'px',
        'width:' + (box.width + 6) + 'px',
        'height:' + (box.height + 6) + 'px',
        'border:2px solid #38E8FF',
        'border-radius:8px',
        'box-shadow:0 0 0 3px rgba(56,232,255,0.22), 0 4px 16px rgba(0,0,0,0.28)',
        'pointer-events:none',
        'z-index:2147483647',
        'transition:opacity 0.35s ease-out'
      ].join(';');
      if (badgeText) {
        var pill = document.createElement('div');
        pill.textContent = 'AI · ' + String(badgeText).slice(0, 36);
        pill.style.cssText = [
          'position:absolute', 'top:-22px', 'left:0', 'background:#071921', 'color:#38E8FF',
          'border:1px solid rgba(56,232,255,0.65)', 'border-radius:999px', 'padding:2px 8px',
          'font:600 10px -apple-system,BlinkMacSystemFont,sans-serif', 'white-space:nowrap',
          'box-shadow:0 2px 8px rgba(0,0,0,0.35)'
        ].join(';');
        ring.appendChild(pill);
      }
      document.body.appendChild(ring);
      setTimeout(function () { ring.style.opacity = '0'; }, 1250);
      setTimeout(function () { ring.remove(); }, 1650);
    } catch (e) {}
  }
