// The page's small shared helpers, run by node as the page's module is (its settings block
// stood in): text made safe for markup, numbers and lengths read from markup, families.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { settingsDocument } from './page-settings.mjs';

globalThis.document = settingsDocument({});
const { cssPxToPt, escapeHTML, firstFamilyName, fontFamilyDeclaration, integerOf, numberOf } =
  await import('../../../../app/editor/page/helpers.js');

test('text is made safe for markup as QString::toHtmlEscaped makes it, as text or a quoted value', () => {
  const cases = [
    ['Ali & Veli', 'Ali &amp; Veli'],
    ['&amp; stays text', '&amp;amp; stays text'],
    ['<b>kalın</b>', '&lt;b&gt;kalın&lt;/b&gt;'],
    ['"tırnak" ve \'kesme\'', '&quot;tırnak&quot; ve \'kesme\''],
    ['Şişli Ağır Ceza\t\u00A0\u{1F642}', 'Şişli Ağır Ceza\t\u00A0\u{1F642}'],
    ['', ''],
    [42, '42'],
    [null, 'null']
  ];
  for (const [text, escaped] of cases) {
    assert.equal(escapeHTML(text), escaped, JSON.stringify(text));
  }
});

test('a number is read from its text, and no text is no number', () => {
  const cases = [
    ['12.5', 12.5, 12], [' 7 ', 7, 7], ['-3.7', -3.7, -3], ['0', 0, 0], ['1e2', 100, 100],
    ['', NaN, NaN], ['   ', NaN, NaN], [null, NaN, NaN], [undefined, NaN, NaN], ['12pt', NaN, NaN],
    ['Infinity', Infinity, NaN]
  ];
  for (const [text, number, integer] of cases) {
    assert.equal(numberOf(text), number, `numberOf(${JSON.stringify(text)})`);
    assert.equal(integerOf(text), integer, `integerOf(${JSON.stringify(text)})`);
  }
});

test('a length in points or CSS pixels is read in points; what is none is 0', () => {
  const cases = [
    ['12pt', 12], ['1.5PT', 1.5], ['16px', 12], [' 4px ', 3], ['-4px', -3], ['10', 10],
    ['', 0], [null, 0], [undefined, 0], ['auto', 0], [0, 0]
  ];
  for (const [value, points] of cases) {
    assert.equal(cssPxToPt(value), points, JSON.stringify(value));
  }
});

test('a family is written into a style cleaned, with its fallbacks, and read back by its first name', () => {
  assert.equal(fontFamilyDeclaration('Times New Roman'), "'Times New Roman', 'Times New Roman', serif");
  assert.equal(fontFamilyDeclaration('Ar\'ial";<b>&\\'), "'Arialb', 'Times New Roman', serif");
  const cases = [
    ["'Arial', 'Times New Roman', serif", 'Arial'], ['"Times New Roman", serif', 'Times New Roman'],
    ['  DejaVu Sans  ', 'DejaVu Sans'], ['', ''], [null, ''], [undefined, '']
  ];
  for (const [value, name] of cases) {
    assert.equal(firstFamilyName(value), name, JSON.stringify(value));
  }
  assert.equal(firstFamilyName(fontFamilyDeclaration('Liberation Serif')), 'Liberation Serif');
});
