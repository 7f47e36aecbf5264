// The page's editable zones (header, body, footer) and where a node stands in them: its zone
// and block, its paragraph, its table cell, the caret's node.

import { blockIn, isBlockGroup, isTableCell } from './nodes.js';

export var ZONE_IDS = { 'udf-body-zone': true, 'udf-header-zone': true, 'udf-footer-zone': true };

export function bodyZone() { return document.getElementById('udf-body-zone'); }

export function anchorNode() {
  var selection = window.getSelection();
  return selection && selection.rangeCount > 0 ? selection.anchorNode : null;
}

// The walk stops at a zone: a caret standing directly in a zone has no paragraph, so the
// paragraph commands leave the sheet alone.
export function findClosestParagraph(node) {
  while (node && node !== document.body) {
    if (node.nodeType === 1) {
      if (ZONE_IDS[node.id] || isBlockGroup(node)) {
        return null;
      }
      if (node.tagName === 'P' || node.tagName === 'DIV') {
        return node;
      }
    }
    node = node.parentNode;
  }
  return null;
}

export function findClosestCell(node) {
  while (node && node !== document.body) {
    if (isTableCell(node)) {
      return node;
    }
    node = node.parentNode;
  }
  return null;
}

export function zoneAndBlockOf(node) {
  for (var zone = node; zone; zone = zone.parentNode) {
    if (zone.nodeType === 1 && ZONE_IDS[zone.id] === true) {
      return { zone: zone, block: zone === node ? null : blockIn(zone, node) };
    }
  }
  return null;
}

export function editableZones() {
  return ['udf-header-zone', 'udf-body-zone', 'udf-footer-zone'].map(function (id) {
    return document.getElementById(id);
  }).filter(function (zone) { return zone !== null; });
}
