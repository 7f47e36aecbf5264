// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// Catalogue entries with every required field, to be changed key by key in tests.
QJsonObject modelObject(const QString &id, const QString &deployment = QStringLiteral("cloud"));
QJsonObject providerObject(const QString &id, const QString &baseUrl = QStringLiteral("https://api.example.test"));
QJsonObject documentObject(const QList<QJsonObject> &models, const QList<QJsonObject> &providers = {},
                           const QString &version = QStringLiteral("v1"), qint64 ttlSeconds = 3600);
QByteArray bytesOf(const QJsonObject &object);
