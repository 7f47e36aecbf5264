// Puts the style sheet `css` in the document's own sheet for the ground, made on first use. An
// adopted sheet exists before the document has any element, so a page starts with its ground.
// The application calls this function with the sheet's text (UDFEditorWebView), before the
// page's own scripts and again whenever the ground changes.
(function (css) {
  'use strict';
  var sheet = window.__velkudfGround;
  if (!sheet) {
    sheet = new CSSStyleSheet();
    window.__velkudfGround = sheet;
    document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
  }
  sheet.replaceSync(css);
})
