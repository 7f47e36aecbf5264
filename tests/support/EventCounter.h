// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QEvent>
#include <QObject>

#include <algorithm>
#include <initializer_list>
#include <vector>

// Counts what an object is sent of the given kinds of event.
class EventCounter : public QObject {
public:
  EventCounter(QObject *watched, std::initializer_list<QEvent::Type> types) : m_types(types) {
    watched->installEventFilter(this);
  }
  int count = 0;

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (std::find(m_types.begin(), m_types.end(), event->type()) != m_types.end()) {
      ++count;
    }
    return false;
  }

private:
  std::vector<QEvent::Type> m_types;
};
