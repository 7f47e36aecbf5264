// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/MarginStopForm.h"

#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"

#include <gtest/gtest.h>

namespace MarginStopForm {

// Builds a one-paragraph form as raw XML and sends it through parser, serializer and document
// service. Offsets count characters, not UTF-8 bytes: the two-byte ı is one, so the label takes 0
// to 12, the tab 13 and the name 14 to 25. The stop plus both margins of 28.3465 gives 595.28009,
// the long side of A5 in points.
QByteArray contentXML() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\">\n"
         "<content><![CDATA[Davac\xc4\xb1 Vekili\tAv. Ali Kaya\n]]></content>\n"
         "<properties><pageFormat mediaSizeName=\"2\" leftMargin=\"28.3465\" rightMargin=\"28.3465\" "
         "topMargin=\"28.3465\" bottomMargin=\"28.3465\" paperOrientation=\"0\" headerFOffset=\"20.0\" "
         "footerFOffset=\"20.0\" /></properties>\n<elements resolver=\"hvl-default\">\n"
         "<paragraph TabSet=\"538.58709:1:0\"><content startOffset=\"0\" length=\"13\" />"
         "<tab startOffset=\"13\" length=\"1\" /><content startOffset=\"14\" length=\"12\" /></paragraph>\n"
         "</elements>\n</template>\n";
}

std::optional<UDFDocument> savedAndOpenedAgain() {
  const auto opened = UDFXMLParser::parse(contentXML());
  if (!opened.ok()) {
    ADD_FAILURE() << opened.error().describe().toStdString();
    return std::nullopt;
  }
  const auto archive = UDFXMLSerializer::serializeToUDFArchive(*opened);
  if (!archive.ok()) {
    ADD_FAILURE() << "the form could not be saved";
    return std::nullopt;
  }
  // What is returned comes from the archive just written, not from the first parse, so a change
  // made by the writer shows.
  auto saved = UDFDocumentService::openData(*archive);
  if (!saved.ok()) {
    ADD_FAILURE() << describeError(saved.error()).toStdString();
    return std::nullopt;
  }
  return std::move(saved).value();
}

}
