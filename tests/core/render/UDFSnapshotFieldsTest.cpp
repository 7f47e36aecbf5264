// SPDX-License-Identifier: LicenseRef-Proprietary
// Every member of the snapshot's field tables, given alone in the record it belongs to, is read
// by the stream reader and by the tree reader into the payload member the table names, and the
// payload writes it back under its key; and no member of a record is left out of its table but
// those that give the tree its shape.
#include "core/render/UDFSnapshotFields.h"
#include "core/render/UDFSnapshotStreamReader.h"
#include "core/render/UDFSnapshotTreeReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <utility>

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

// Stands for a value of any member in a record's aggregate initialisation.
struct AnyMember {
  template <typename Value> operator Value() const { return Value{}; }
};

// Fewer values than members leave the rest to their defaults, as counting them wants.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
template <typename Record, std::size_t... I>
constexpr auto initialisableFrom(std::index_sequence<I...>) -> decltype(Record{(void(I), AnyMember{})...}, true) {
  return true;
}
#pragma GCC diagnostic pop
template <typename Record> constexpr bool initialisableFrom(...) { return false; }

// How many members the record has: the most values its braces take.
template <typename Record, std::size_t Count = 0> constexpr std::size_t memberCount() {
  if constexpr (initialisableFrom<Record>(std::make_index_sequence<Count + 1>())) {
    return memberCount<Record, Count + 1>();
  } else {
    return Count;
  }
}

template <typename Record> std::ptrdiff_t offsetIn(const Record &record, const auto &member) {
  return reinterpret_cast<const char *>(&member) - reinterpret_cast<const char *>(&record);
}

// Each member of the record stands once in its fields table or among `shape`, the members that
// give the tree its shape and that the readers read themselves: a member added to the record and
// not to its table would go unread, and unwritten, without a word.
template <typename Record, std::size_t N, typename... Shape>
void expectEveryMemberTabled(const char *name, const std::array<UDFSnapshotField<Record>, N> &fields, Shape Record::*...shape) {
  SCOPED_TRACE(name);
  const Record record{};
  std::set<std::ptrdiff_t> offsets{offsetIn(record, record.*shape)...};
  EXPECT_EQ(offsets.size(), sizeof...(Shape)) << "a member of the tree's shape named twice";
  for (const UDFSnapshotField<Record> &field : fields) {
    std::visit([&](auto member) { EXPECT_TRUE(offsets.insert(offsetIn(record, record.*member)).second) << field.key; },
               field.member);
  }
  EXPECT_EQ(memberCount<Record>(), N + sizeof...(Shape))
      << name << " has " << memberCount<Record>() << " members, " << N << " of them in its fields table and " << sizeof...(Shape)
      << " giving the tree its shape: a member is in neither (add it to UDFSnapshotFields.h)";
}

}

TEST(SnapshotFields, everyMemberOfEveryRecordIsInItsTableOrShapesTheTree) {
  expectEveryMemberTabled("UDFBridgeInline", UDFSnapshotFields::inlineNode, &UDFBridgeInline::kind);
  expectEveryMemberTabled("UDFBridgeParagraph", UDFSnapshotFields::paragraph, &UDFBridgeParagraph::inlines);
  expectEveryMemberTabled("UDFBridgeTableCell", UDFSnapshotFields::cell, &UDFBridgeTableCell::blocks);
  expectEveryMemberTabled("UDFBridgeTableRow", UDFSnapshotFields::row, &UDFBridgeTableRow::cells);
  expectEveryMemberTabled("UDFBridgeTable", UDFSnapshotFields::table, &UDFBridgeTable::columnSpans, &UDFBridgeTable::rows);
}

TEST(SnapshotFields, bothReadersReadEveryFieldOfEveryRecord) {
  expectEveryFieldRead(UDFSnapshotFields::paragraph);
  expectEveryFieldRead(UDFSnapshotFields::inlineNode);
  expectEveryFieldRead(UDFSnapshotFields::table);
  expectEveryFieldRead(UDFSnapshotFields::row);
  expectEveryFieldRead(UDFSnapshotFields::cell);
}
