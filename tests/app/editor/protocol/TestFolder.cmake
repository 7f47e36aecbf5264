# SPDX-License-Identifier: LicenseRef-Proprietary
# What the application and the page say to each other, and the page's HTML: no web engine.
set(test_links velkudf_app_editor_protocol)
# The renderer tests' documents, among them one that holds every kind of content.
list(APPEND helpers "${CMAKE_CURRENT_LIST_DIR}/../../../core/render/RenderFixturesSupport.cpp")
