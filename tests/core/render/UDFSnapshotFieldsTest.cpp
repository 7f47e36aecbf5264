// SPDX-License-Identifier: LicenseRef-Proprietary
// Every member of the snapshot's field tables, given alone in the record it belongs to, is read
// by the stream reader and by the tree reader into the payload member the table names, and the
// payload writes it back under its key.
#include "core/render/UDFSnapshotFields.h"
#include "core/render/UDFSnapshotStreamReader.h"
#include "core/render/UDFSnapshotTreeReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

// A value of each kind, as the page writes it and as the payload holds it.
template <typename Value> struct FieldSample;
template <> struct FieldSample<std::optional<QString>> {
  static QJsonValue json() { return QStringLiteral("değer 1"); }
  static std::optional<QString> value() { return QStringLiteral("değer 1"); }
};
template <> struct FieldSample<std::optional<double>> {
  static QJsonValue json() { return 2.5; }
  static std::optional<double> value() { return 2.5; }
};
template <> struct FieldSample<std::optional<qint64>> {
  static QJsonValue json() { return 7; }
  static std::optional<qint64> value() { return 7; }
};
template <> struct FieldSample<std::optional<bool>> {
  static QJsonValue json() { return true; }
  static std::optional<bool> value() { return true; }
};
template <> struct FieldSample<std::optional<UDFPreservedAttributes>> {
  static QJsonValue json() { return QJsonArray{QJsonArray{QStringLiteral("ad"), QStringLiteral("değer")}}; }
  static std::optional<UDFPreservedAttributes> value() {
    return UDFPreservedAttributes{{{QStringLiteral("ad"), QStringLiteral("değer")}}};
  }
};

QJsonObject snapshotBody(const QJsonObject &block) { return QJsonObject{{QStringLiteral("bodyBlocks"), QJsonArray{block}}}; }

QJsonObject fieldParagraphBlock(const QJsonObject &paragraph) {
  return QJsonObject{{QStringLiteral("kind"), QStringLiteral("paragraph")}, {QStringLiteral("paragraph"), paragraph}};
}

QJsonObject fieldTableBlock(const QJsonObject &table) {
  return QJsonObject{{QStringLiteral("kind"), QStringLiteral("table")}, {QStringLiteral("table"), table}};
}

// Where each record stands in a snapshot of one, its other members at their least.
template <typename Record> struct FieldPlace;
template <> struct FieldPlace<UDFBridgeParagraph> {
  static QJsonObject snapshot(QJsonObject members) {
    if (!members.contains(QStringLiteral("inlines"))) {
      members.insert(QStringLiteral("inlines"), QJsonArray());
    }
    return snapshotBody(fieldParagraphBlock(members));
  }
  static const UDFBridgeParagraph &in(const UDFEditorSnapshotPayload &payload) { return *payload.bodyBlocks.at(0).paragraph; }
};
template <> struct FieldPlace<UDFBridgeInline> {
  static QJsonObject snapshot(QJsonObject members) {
    members.insert(QStringLiteral("kind"), QStringLiteral("text"));
    return FieldPlace<UDFBridgeParagraph>::snapshot(QJsonObject{{QStringLiteral("inlines"), QJsonArray{members}}});
  }
  static const UDFBridgeInline &in(const UDFEditorSnapshotPayload &payload) {
    return FieldPlace<UDFBridgeParagraph>::in(payload).inlines.at(0);
  }
};
template <> struct FieldPlace<UDFBridgeTable> {
  static QJsonObject snapshot(QJsonObject members) {
    if (!members.contains(QStringLiteral("rows"))) {
      members.insert(QStringLiteral("rows"), QJsonArray());
    }
    return snapshotBody(fieldTableBlock(members));
  }
  static const UDFBridgeTable &in(const UDFEditorSnapshotPayload &payload) { return *payload.bodyBlocks.at(0).table; }
};
template <> struct FieldPlace<UDFBridgeTableRow> {
  static QJsonObject snapshot(QJsonObject members) {
    if (!members.contains(QStringLiteral("cells"))) {
      members.insert(QStringLiteral("cells"), QJsonArray());
    }
    return FieldPlace<UDFBridgeTable>::snapshot(QJsonObject{{QStringLiteral("rows"), QJsonArray{members}}});
  }
  static const UDFBridgeTableRow &in(const UDFEditorSnapshotPayload &payload) {
    return FieldPlace<UDFBridgeTable>::in(payload).rows.at(0);
  }
};
template <> struct FieldPlace<UDFBridgeTableCell> {
  static QJsonObject snapshot(QJsonObject members) {
    members.insert(QStringLiteral("blocks"), QJsonArray());
    return FieldPlace<UDFBridgeTableRow>::snapshot(QJsonObject{{QStringLiteral("cells"), QJsonArray{members}}});
  }
  static const UDFBridgeTableCell &in(const UDFEditorSnapshotPayload &payload) {
    return FieldPlace<UDFBridgeTableRow>::in(payload).cells.at(0);
  }
};

template <typename Record, std::size_t N> void expectEveryFieldRead(const std::array<UDFSnapshotField<Record>, N> &fields) {
  for (const UDFSnapshotField<Record> &field : fields) {
    const QString key = QString::fromLatin1(field.key.data(), qsizetype(field.key.size()));
    SCOPED_TRACE(key.toStdString());
    std::visit(
        [&](auto member) {
          using Value = std::remove_cvref_t<decltype(std::declval<Record>().*member)>;
          const QByteArray json = QJsonDocument(FieldPlace<Record>::snapshot(QJsonObject{{key, FieldSample<Value>::json()}}))
                                      .toJson(QJsonDocument::Compact);
          const auto streamed = UDFSnapshotStreamReader::read(QByteArrayView(json), nullptr);
          ASSERT_TRUE(streamed.has_value()) << json.toStdString();
          const auto tree = UDFSnapshotTreeReader::read(json, nullptr);
          ASSERT_TRUE(tree.ok()) << tree.error().description.toStdString();
          EXPECT_EQ(FieldPlace<Record>::in(*streamed).*member, FieldSample<Value>::value()) << "the stream reader";
          EXPECT_EQ(FieldPlace<Record>::in(*tree).*member, FieldSample<Value>::value()) << "the tree reader";
          EXPECT_EQ(*streamed, *tree);
          EXPECT_EQ(tree->toJson(), QJsonDocument::fromJson(json).object()) << "the payload writes it back";
          // The record without it holds none.
          const QByteArray without = QJsonDocument(FieldPlace<Record>::snapshot(QJsonObject{})).toJson(QJsonDocument::Compact);
          EXPECT_FALSE(
              (FieldPlace<Record>::in(*UDFSnapshotStreamReader::read(QByteArrayView(without), nullptr)).*member).has_value());
        },
        field.member);
  }
}

}

TEST(SnapshotFields, bothReadersReadEveryFieldOfEveryRecord) {
  expectEveryFieldRead(UDFSnapshotFields::paragraph);
  expectEveryFieldRead(UDFSnapshotFields::inlineNode);
  expectEveryFieldRead(UDFSnapshotFields::table);
  expectEveryFieldRead(UDFSnapshotFields::row);
  expectEveryFieldRead(UDFSnapshotFields::cell);
}
