// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/shell/UDFStudioWindow.h"
#include "app/studio/UDFStudioPrompts.h"
#include "app/studio/UDFStudioViewModel.h"

#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <memory>

struct UDFDocument;

// The studio as the user has it, for the benchmarks of the real window: a view model on a
// store of its own, its window shown, and panels that answer at once.
class BenchStudio {
public:
  BenchStudio();
  ~BenchStudio();

  UDFStudioViewModel &model() { return *m_model; }
  UDFStudioWindow &window() { return *m_window; }
  // A path in the studio's temporary folder.
  QString path(const QString &name) const { return m_folder.filePath(name); }
  // What the next save panels answer.
  void answerSavePanelsWith(const QString &path);

  // Writes `document` as a UDF file; whether it could.
  bool writeDocument(const UDFDocument &document, const QString &path) const;
  // Runs `task` until it is done and the active tab's page is loaded; whether both happened
  // within `timeoutMs`.
  bool finishWithPageLoaded(QCoro::Task<void> &&task, int timeoutMs);
  // Runs `task` until it is done.
  bool finish(QCoro::Task<void> &&task, int timeoutMs);
  bool finish(QCoro::Task<bool> &&task, int timeoutMs);
  // Whether the active tab's page has loaded and answers.
  bool activePageReady() const;

private:
  class Prompts;

  QTemporaryDir m_folder;
  std::unique_ptr<Prompts> m_prompts;
  std::unique_ptr<UDFStudioViewModel> m_model;
  std::unique_ptr<UDFStudioWindow> m_window;
};
