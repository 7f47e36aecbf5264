// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QLabel>

// A path on one line in plain text, in the muted fixed-width face, cut in the middle where the room runs out, so that both
// the start of the path and the folder's own name stay readable.
class CaseFolderPathLabel final : public QLabel {
  Q_OBJECT
public:
  explicit CaseFolderPathLabel(QWidget *parent = nullptr);

  void setPath(const QString &path);
  const QString &path() const { return m_path; }

  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void elide();

  QString m_path;
};
