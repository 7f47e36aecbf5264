// SPDX-License-Identifier: LicenseRef-Proprietary
// Elements the reader passes over (a data-bound form's <data> block, <webID>, <tabLength>,
// anything unknown) come back from a save where they stood, exactly as the file wrote them, or, in
// a file that declares a document type, as the reader read them.
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/format/UDFXMLTree.h"
#include "tests/support/DataBoundForm.h"

#include "FormatTestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A content.xml with every kind of parent an element can stand in; "@NAME@" marks the places.
const char *const kEveryParent = R"(<?xml version="1.0" encoding="UTF-8" ?>
<template format_id="1.8">@T0@
<content><![CDATA[H
A	
C
F
]]></content>@T1@
<properties>@P0@<pageFormat mediaSizeName="1" />@P1@</properties>@T2@
<elements resolver="hvl-default">@E0@
<header>@H0@<paragraph><content startOffset="0" length="1" /></paragraph>@H1@</header>
<paragraph>@I0@<content startOffset="2" length="1" />@I1@<tab startOffset="3" length="1" />@I2@</paragraph>@E1@
<table>@B0@<row>@R0@<cell>@C0@<paragraph><content startOffset="5" length="1" /></paragraph>@C1@</cell>@R1@</row>@B1@</table>@E2@
<footer>@F0@<paragraph><content startOffset="7" length="1" /></paragraph>@F1@</footer>
</elements>@T3@
<styles>@S0@<style name="hvl-default" family="Times New Roman" size="12" />@S1@</styles>@T4@
</template>
)";

// An element no reader knows, written as oddly as XML allows: another quote, an entity, a
// CDATA section, a comment, letters outside ASCII, blanks inside the tags.
const QString kUnknownElement = QStringLiteral(
    "<kept a='1' b=\"x &amp; y\" >\n  <çocuk>değer<![CDATA[<ham>]]></çocuk><!-- not -->\n</kept >");

QByteArray fileWithUnknownAt(const QString &place) {
  QString xml = QString::fromUtf8(kEveryParent);
  xml.replace(u'@' + place + u'@', kUnknownElement);
  static const QRegularExpression marker(QStringLiteral("@[A-Z][0-9]@"));
  xml.remove(marker);
  return xml.toUtf8();
}

// Where the element named `name` stands in a file: the names of its ancestors from the root,
// and those of the siblings before it.
struct KeptPlace {
  QStringList ancestors;
  QStringList before;
  bool operator==(const KeptPlace &) const = default;
};

bool findKept(const UDFXMLTree &tree, const UDFXMLElement &parent, QStringView name, QStringList &ancestors, KeptPlace &place) {
  ancestors.append(parent.name);
  QStringList before;
  bool found = false;
  tree.forEachChild(parent, [&](const UDFXMLElement &child) {
    if (found) {
      return;
    }
    if (child.name == name) {
      place = {ancestors, before};
      found = true;
      return;
    }
    found = findKept(tree, child, name, ancestors, place);
    before.append(child.name);
  });
  ancestors.removeLast();
  return found;
}

std::optional<KeptPlace> keptPlaceOf(const QString &xml, QStringView name) {
  const QByteArray bytes = xml.toUtf8();
  auto tree = UDFXMLTree::build(bytes);
  if (!tree) {
    return std::nullopt;
  }
  QStringList ancestors;
  KeptPlace place;
  return findKept(*tree, tree->root(), name, ancestors, place) ? std::optional<KeptPlace>(place) : std::nullopt;
}

// The kept elements' texts with their places, for a comparison that shows them when it fails.
QStringList keptTexts(const std::vector<UDFPreservedElement> &kept) {
  QStringList texts;
  for (const UDFPreservedElement &element : kept) {
    texts.append(QString::number(element.position) + u' ' + element.xml);
  }
  return texts;
}

UDFDocument readKeeping(const QByteArray &xml) {
  auto result = UDFXMLParser::parse(xml);
  EXPECT_TRUE(result.ok()) << (result.ok() ? std::string() : result.error().describe().toStdString());
  return result.ok() ? *std::move(result) : UDFDocument{};
}

QStringList nameList(const char *list) { return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts); }

TEST(XMLKeptElements_places, eachUnreadElementComesBackWhereItStood) {
  const struct {
    const char *marker;
    const char *ancestors;
    const char *before; // the siblings before it in the saved file
  } cases[] = {
      {"T0", "template", ""},
      {"T1", "template", "content"},
      {"P0", "template properties", ""},
      {"P1", "template properties", "pageformat"},
      {"T2", "template", "content properties"},
      // The writer puts the header first: what stood before it follows it.
      {"E0", "template elements", "header"},
      {"H0", "template elements header", ""},
      {"H1", "template elements header", "paragraph"},
      {"I0", "template elements paragraph", ""},
      {"I1", "template elements paragraph", "content"},
      {"I2", "template elements paragraph", "content tab"},
      {"E1", "template elements", "header paragraph"},
      {"B0", "template elements table", ""},
      {"R0", "template elements table row", ""},
      {"C0", "template elements table row cell", ""},
      {"C1", "template elements table row cell", "paragraph"},
      {"R1", "template elements table row", "cell"},
      {"B1", "template elements table", "row"},
      {"E2", "template elements", "header paragraph table"},
      {"F0", "template elements footer", ""},
      {"F1", "template elements footer", "paragraph"},
      {"T3", "template", "content properties elements"},
      {"S0", "template styles", ""},
      {"S1", "template styles", "style"},
      {"T4", "template", "content properties elements styles"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.marker);
    const UDFDocument document = readKeeping(fileWithUnknownAt(QString::fromLatin1(c.marker)));
    const QString saved = UDFXMLSerializer::serialize(document);
    EXPECT_EQ(saved.count(kUnknownElement), 1) << saved.toStdString();
    const std::optional<KeptPlace> place = keptPlaceOf(saved, u"kept");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->ancestors, nameList(c.ancestors));
    EXPECT_EQ(place->before, nameList(c.before));
    // Read again, the saved file keeps it in the same place: a second save writes the same.
    EXPECT_EQ(UDFXMLSerializer::serialize(readKeeping(saved.toUtf8())), saved);
  }
}

// The reader takes the first of a part it reads once; a second one follows the first when saved,
// so that reading the saved file again takes the same first one.
TEST(XMLKeptElements_places, secondPartsFollowTheFirst) {
  QString xml = QString::fromUtf8(fileWithUnknownAt(QStringLiteral("none")));
  xml.replace(QStringLiteral("<pageFormat mediaSizeName=\"1\" />"),
              QStringLiteral("<pageFormat mediaSizeName=\"1\" /><pageFormat mediaSizeName=\"5\" />"));
  xml.replace(QStringLiteral("</styles>"), QStringLiteral("</styles><styles><style name=\"ikinci\" /></styles>"));
  const UDFDocument document = readKeeping(xml.toUtf8());
  const QString saved = UDFXMLSerializer::serialize(document);
  EXPECT_TRUE(saved.contains(QStringLiteral("<pageFormat mediaSizeName=\"5\" />\n</properties>")));
  EXPECT_TRUE(saved.contains(QStringLiteral("</styles>\n<styles><style name=\"ikinci\" /></styles>\n</template>")));
  const UDFDocument again = readKeeping(saved.toUtf8());
  EXPECT_EQ(again.pageFormat.mediaSizeName, QStringLiteral("1"));
  EXPECT_EQ(again.styles.size(), 1u);
}

// A declared type may define entities that stand for text or for markup, so that the bytes need
// not show what the reader read: an unread element is then written anew as the reader read it,
// entities expanded, where it stood; the saved file declares no type and reads back the same.
TEST(XMLKeptElements_documentType, unreadElementsAreWrittenAsTheReaderReadThem) {
  const QByteArray xml = fileWithUnknownAt(QStringLiteral("I1"))
                             .replace("<template format_id",
                                      "<!DOCTYPE template [<!ENTITY e \"<x a='&#38;#38;'/>\">]>\n<template format_id")
                             .replace("<tab startOffset", "&e;<tab startOffset");
  const UDFDocument document = readKeeping(xml);
  const QString saved = UDFXMLSerializer::serialize(document);
  EXPECT_FALSE(saved.contains(u"DOCTYPE"));
  EXPECT_TRUE(
      saved.contains(QStringLiteral("<kept a=\"1\" b=\"x &amp; y\">\n  <çocuk>değer<![CDATA[<ham>]]></çocuk><!-- not -->\n"
                                    "</kept><x a=\"&amp;\"/><tab ")))
      << saved.toStdString();
  const UDFDocument reread = readKeeping(saved.toUtf8());
  ASSERT_FALSE(reread.blocks.empty());
  ASSERT_NE(reread.blocks.front().asParagraph(), nullptr);
  EXPECT_EQ(keptTexts(reread.blocks.front().asParagraph()->preservedElements),
            keptTexts(document.blocks.front().asParagraph()->preservedElements));
  EXPECT_EQ(UDFXMLSerializer::serialize(reread), saved);
}

TEST(XMLKeptElements_dataBoundForm, aSaveGivesBackEveryElementByteForByte) {
  const QList<QByteArray> kept = DataBoundForm::keptElements();
  ASSERT_EQ(kept.size(), 3);
  for (const QByteArray &element : kept) {
    ASSERT_FALSE(element.isEmpty());
  }
  auto opened = UDFDocumentService::openFile(DataBoundForm::path());
  ASSERT_TRUE(opened) << describeError(opened.error()).toStdString();
  QTemporaryDir folder;
  const QString first = folder.filePath(QStringLiteral("kayit.udf"));
  auto saved = UDFDocumentService::save(*opened, first);
  ASSERT_TRUE(saved);
  ASSERT_TRUE(DataBoundForm::unzipAccepts(first));
  const QByteArray content = DataBoundForm::contentXMLOf(first);
  for (const QByteArray &element : kept) {
    EXPECT_EQ(content.count(element), 1) << element.toStdString();
  }
  // In the order they stood: the tab length among the properties, the data after the body,
  // the web id after the styles.
  EXPECT_LT(content.indexOf(kept[2]), content.indexOf("</properties>"));
  EXPECT_LT(content.indexOf("</elements>"), content.indexOf(kept[0]));
  EXPECT_LT(content.indexOf(kept[0]), content.indexOf("<styles>"));
  EXPECT_LT(content.indexOf("</styles>"), content.indexOf(kept[1]));

  // Opened and saved again, nothing moves.
  auto reopened = UDFDocumentService::openFile(first);
  ASSERT_TRUE(reopened);
  const QString second = folder.filePath(QStringLiteral("ikinci.udf"));
  ASSERT_TRUE(UDFDocumentService::save(*reopened, second));
  EXPECT_EQ(DataBoundForm::contentXMLOf(second), content);
}

// The form declaring a document type keeps its <data> block as the reader read it: the entities
// of its text and of an attribute expanded, an ampersand escaped again.
TEST(XMLKeptElements_dataBoundForm, aFormThatDeclaresATypeKeepsItsDataAsRead) {
  const UDFDocument document = readKeeping(DataBoundForm::sourceXMLWithDocumentType());
  const QByteArray saved = UDFXMLSerializer::serializeToData(document);
  const QByteArray data = DataBoundForm::dataAsReadWithDocumentType();
  EXPECT_EQ(saved.count(data), 1) << saved.toStdString();
  EXPECT_LT(saved.indexOf("</elements>"), saved.indexOf(data));
  EXPECT_LT(saved.indexOf(data), saved.indexOf("<styles>"));
  EXPECT_TRUE(FormatTestSupport::xmllintComplaints(saved).isEmpty());
  const UDFDocumentPreservedElements reread = readKeeping(saved).preservedElements;
  for (const auto &[again, first] : {std::pair{&reread.inTemplate, &document.preservedElements.inTemplate},
                                     std::pair{&reread.inProperties, &document.preservedElements.inProperties}}) {
    EXPECT_EQ(keptTexts(*again), keptTexts(*first));
  }
}
}
