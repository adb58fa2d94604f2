#pragma once
// Enquanto existe, recebe os pedidos de abrir um arquivo com o aplicativo do sistema: nada é aberto de verdade.
#include <QObject>
#include <QStringList>

class QUrl;

class Abertos : public QObject
{
    Q_OBJECT
public:
    Abertos();
    ~Abertos() override;

    QStringList arquivos;

public Q_SLOTS:
    void abre(const QUrl& url);
};
