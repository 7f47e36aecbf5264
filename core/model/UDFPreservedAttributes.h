// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// Attributes of a content.xml element that the model does not interpret (the official
// editor's RepeatingLabel, GroupName, fieldGroupName, isList, a field's resolver, ...), kept
// as the file spelt them and in file order, so that a save gives them back on the element
// they came from.
struct UDFPreservedAttributes {
  struct Entry {
    QString name;
    QString value;
    bool operator==(const Entry &other) const;
  };

  std::vector<Entry> entries{};

  bool empty() const { return entries.empty(); }

  // The value of the attribute named `name`, matched without regard to ASCII case as the
  // reader matches names; null when there is none.
  const QString *value(QStringView name) const;

  bool operator==(const UDFPreservedAttributes &other) const = default;
};
