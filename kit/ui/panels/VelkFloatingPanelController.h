// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class VelkFloatingPanel;

// Owns one floating panel: shows it at an anchor or centred on the screen under the
// pointer, toggles and hides it. Escape hides it, and so, when asked, does losing the
// focus to another window. `onDismiss` runs after every hide, once per hide.
class VelkFloatingPanelController final : public QObject {
  Q_OBJECT

public:
  using ContentBuilder = std::function<QWidget *()>;

  VelkFloatingPanelController(QSize size, bool dismissOnResignKey, std::function<void()> onDismiss, QObject *parent = nullptr);
  ~VelkFloatingPanelController() override;

  bool isVisible() const;
  // Builds fresh content each time. An anchor's top-left corner places the panel and
  // wins over centring; without either the panel stays where it was.
  void show(bool centeredOnActiveScreen, std::optional<QRect> anchorFrame, const ContentBuilder &content);
  void toggle(bool centeredOnActiveScreen, std::optional<QRect> anchorFrame, const ContentBuilder &content);
  void hide();
  // The panel stopped being the active window.
  void windowDidResignKey();

  VelkFloatingPanel *panel() const { return m_panel.get(); }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  VelkFloatingPanel &ensurePanel();
  void place(bool centeredOnActiveScreen, const std::optional<QRect> &anchorFrame);

  QSize m_size;
  bool m_dismissOnResignKey;
  bool m_hiding = false;
  std::function<void()> m_onDismiss;
  std::unique_ptr<VelkFloatingPanel> m_panel;
};
