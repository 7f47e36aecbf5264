// SPDX-License-Identifier: LicenseRef-Proprietary
#include "FormatTestSupport.h"

#include "tests/support/TestPaths.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace FormatTestSupport {
namespace {

// These helpers give the format tests sample content, small hand-made documents and outside
// opinions on XML. Two of them run command line tools, unzip and xmllint, and hand back their
// output. poolOf rebuilds a document's text by passing each zone to appendBlocks, which goes down
// through tables and leaves each paragraph to appendParagraph, all appending to one string.
void appendBlocks(QString &pool, const std::vector<UDFBlock> &blocks);

void appendParagraph(QString &pool, const UDFParagraph &paragraph) {
  for (const UDFInlineNode &node : paragraph.inlines) {
    switch (node.kind()) {
    case UDFInlineNode::Kind::text:
      pool += node.asText()->text;
      break;
    case UDFInlineNode::Kind::image:
      // A picture takes exactly one character, U+FFFC, so that the positions of the text after it
      // stay right.
      pool += QChar(0xFFFC);
      break;
    case UDFInlineNode::Kind::tab:
      pool += u'\t';
      break;
    case UDFInlineNode::Kind::space:
      pool += node.asSpace()->text;
      break;
    case UDFInlineNode::Kind::field:
      pool += node.asField()->value;
      break;
    }
  }
  pool += u'\n';
}

void appendBlocks(QString &pool, const std::vector<UDFBlock> &blocks) {
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *paragraph = block.asParagraph()) {
      appendParagraph(pool, *paragraph);
    } else if (const UDFTable *table = block.asTable()) {
      for (const UDFTableRow &row : table->rows) {
        for (const UDFTableCell &cell : row.cells) {
          // Cells hold blocks of their own, so the recursion also covers a table inside a cell.
          appendBlocks(pool, cell.blocks);
        }
      }
    } else {
      // A block that is neither paragraph nor table adds a single line feed.
      pool += u'\n';
    }
  }
}

}

QByteArray contentXMLOfSample(const QString &fileName) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), TestPaths::sample(fileName), QStringLiteral("content.xml")});
  if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) {
    ADD_FAILURE() << "unzip could not read " << fileName.toStdString();
    // The failure is recorded but the calling test runs on, so it has to cope with empty bytes.
    return {};
  }
  return unzip.readAllStandardOutput();
}

QString xmllintComplaints(const QByteArray &xml) {
  if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
    ADD_FAILURE() << "xmllint is not installed";
    return QStringLiteral("xmllint missing");
  }
  QTemporaryFile file;
  // The flush matters because xmllint opens the file by name from another process and would miss
  // bytes still in the buffer.
  if (!file.open() || file.write(xml) != xml.size() || !file.flush()) {
    return QStringLiteral("could not write a temporary file");
  }
  QProcess xmllint;
  xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file.fileName()});
  xmllint.waitForFinished(30000);
  const QString complaints = QString::fromUtf8(xmllint.readAllStandardError());
  // An empty result means acceptance, so a failing exit without any message needs a text of its
  // own.
  if (xmllint.exitCode() != 0 && complaints.isEmpty()) {
    return QStringLiteral("xmllint failed");
  }
  return complaints;
}

QString poolOf(const UDFDocument &document) {
  QString pool;
  if (document.header) {
    appendBlocks(pool, document.header->blocks);
  }
  appendBlocks(pool, document.blocks);
  if (document.footer) {
    appendBlocks(pool, document.footer->blocks);
  }
  return pool;
}

// Takes its own copy, so the caller's document keeps its raw content and entries.
UDFDocument contentOnly(UDFDocument document) {
  document.rawContentXML.reset();
  document.rawContentXMLData.reset();
  document.contentEntry.reset();
  document.wasRawXMLFallback = false;
  document.carriedEntries.clear();
  document.uncoveredText.clear();
  return document;
}

UDFTextRun run(const QString &text) {
  UDFTextRun run;
  run.text = text;
  return run;
}

UDFParagraph paragraphOf(std::vector<UDFInlineNode> inlines) {
  UDFParagraph paragraph;
  paragraph.inlines = std::move(inlines);
  return paragraph;
}

}
