// The page's one way to the application: a named message through the host's handlers.

export function post(name, payload) {
  try {
    var handlers = window.webkit && window.webkit.messageHandlers;
    if (handlers && handlers[name]) {
      handlers[name].postMessage(payload);
    }
  } catch (e) {
    // The page also works without a host.
  }
}
