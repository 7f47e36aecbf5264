  var scroller = document.querySelector('[data-testid="conversation-panel-messages"], .MessageList, [role="main"], main') ||
                 document.scrollingElement || document.documentElement;
  if (!scroller) return JSON.stringify({ ok: false, error: 'No scrollable container' });
  if (DIR === 'top') {
    scroller.scrollTop = 0;
  } else if (DIR === 'bottom') {
    scroller.scrollTop = scroller.scrollHeight;
  } else {
    scroller.scrollBy({ top: DIR === 'up' ? -PX : PX, behavior: 'instant' });
  }
  var progress = Math.round(scroller.scrollTop / Math.max(1, scroller.scrollHeight - scroller.clientHeight) * 100);
  return JSON.stringify({ ok: true, direction: DIR, progressPercent: progress });
