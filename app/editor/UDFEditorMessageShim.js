// Runs before the page's own script: the page posts its messages through
// window.webkit.messageHandlers, which here forward to the application's channel object with
// the page's address, so that a page on its way out is not taken for the one that replaces it.
// Messages posted before the channel is connected wait in order.
(function () {
  'use strict';
  var queue = [];
  var bridge = null;
  var page = String(window.location.href);

  function send(name, body) {
    if (bridge) {
      bridge.post(name, body, page);
    } else {
      queue.push([name, body]);
    }
  }

  function handler(name) {
    return { postMessage: function (body) { send(name, body); } };
  }

  window.webkit = {
    messageHandlers: {
      contentChanged: handler('contentChanged'),
      selectionChanged: handler('selectionChanged'),
      pasteHTML: handler('pasteHTML'),
      sheetFitted: handler('sheetFitted'),
      copying: handler('copying')
    }
  };

  if (typeof QWebChannel === 'undefined' || !window.qt || !window.qt.webChannelTransport) {
    return;
  }
  new QWebChannel(window.qt.webChannelTransport, function (channel) {
    bridge = channel.objects.velkudfBridge;
    var pending = queue;
    queue = [];
    pending.forEach(function (message) { bridge.post(message[0], message[1], page); });
  });
})();
