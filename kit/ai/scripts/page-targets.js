  // Finding elements by reference ("@e3", "@3"), by visible text ("text=Send") or by selector.
  function normalizeRef(target) {
    if (!target) return '';
    if (/^@\d+$/.test(target)) return '@e' + target.slice(1);
    return target;
  }

  function findEl(target) {
    if (!target) return null;
    var ref = normalizeRef(target);
    if (ref.charAt(0) === '@') {
      var map = window.__velkRefMap;
      if (map && map.has(ref)) {
        var known = map.get(ref);
        return known && known.isConnected ? known : null;
      }
    }
    if (/^text=/i.test(ref)) {
      var needle = ref.slice(5).trim().toLowerCase();
      var nodes = document.querySelectorAll('a, button, [role="button"], [role="listitem"], [role="row"], span, div');
      var best = null;
      for (var i = 0; i < nodes.length; i++) {
        var node = nodes[i];
        var candidate = (node.innerText || node.getAttribute('aria-label') || '').replace(/\s+/g, ' ').trim().toLowerCase();
        if (!candidate) continue;
        if (candidate === needle) return node;
        if (candidate.indexOf(needle) >= 0 && (!best || candidate.length < (best.innerText || '').length)) best = node;
      }
      return best;
    }
    try {
      return document.querySelector(ref);
    } catch (e) {
      return null;
    }
  }
