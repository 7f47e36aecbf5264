// A document that holds nothing but the page's settings block, as the shell writes it, for the
// page's modules that read their settings at start (settings.js) and touch nothing else of it.
export function settingsDocument(settings) {
  return {
    getElementById(id) {
      return id === 'velkudf-page-settings' ? { textContent: JSON.stringify(settings) } : null;
    }
  };
}
