// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QPainter;

// What a brand mark shows: one suite application's emblem, the running application's, or
// the suite's own mark. Applications are named by their identity's identifier.
class VelkBrandMarkStyle {
public:
  enum class Kind { app, currentApp, zarnowSuite };

  static VelkBrandMarkStyle app(const QString &identity) { return {Kind::app, identity}; }
  static VelkBrandMarkStyle currentApp() { return {Kind::currentApp, {}}; }
  static VelkBrandMarkStyle zarnowSuite() { return {Kind::zarnowSuite, {}}; }

  Kind kind() const { return m_kind; }
  const QString &identity() const { return m_identity; }
  bool operator==(const VelkBrandMarkStyle &) const = default;

private:
  VelkBrandMarkStyle(Kind kind, QString identity) : m_kind(kind), m_identity(std::move(identity)) {}

  Kind m_kind;
  QString m_identity;
};

// Where the mark finds the running application and draws an application's emblem. By default
// the suite's identities and the emblem renderer; tests install their own.
class VelkBrandEmblemSource {
public:
  virtual ~VelkBrandEmblemSource() = default;
  // The running application's identity, or none when it cannot be resolved.
  virtual std::optional<QString> currentAppIdentity() const = 0;
  // Draws the emblem in full colour, never as a template.
  virtual void paintEmblem(QPainter &painter, const QRectF &rect, const QString &identity) const = 0;
};

// A small square mark, `size` points on each side, shown beside titles in headers.
class VelkBrandMark final : public QWidget {
  Q_OBJECT

public:
  VelkBrandMark(qreal size, VelkBrandMarkStyle style, QWidget *parent = nullptr);

  qreal markSize() const { return m_size; }
  const VelkBrandMarkStyle &style() const { return m_style; }
  // The identity whose emblem shows now, or none for the suite mark.
  std::optional<QString> shownIdentity() const;

  // Installs `source`; none puts the default back.
  static void setEmblemSource(std::shared_ptr<const VelkBrandEmblemSource> source);
  static const VelkBrandEmblemSource &emblemSource();
  // The silver suite mark scaled to `size`, from the top-left of the painter's space.
  static void paintSuiteMark(QPainter &painter, const QSizeF &size);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  qreal m_size;
  VelkBrandMarkStyle m_style;
};
