#pragma once
// Uma instância por instalação ($TARQUEN_DIR) e usuário: uma segunda execução traz a primeira para a frente e
// termina.
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
#include <QWidget>

class InstanciaUnica : public QObject
{
    Q_OBJECT
public:
    explicit InstanciaUnica(const QString& titulo, QObject* parent = nullptr);
    ~InstanciaUnica() override;

    // true quando já havia uma instância: ela recebeu o pedido de vir para a frente.
    bool jaExiste() const { return m_jaExiste; }

    // Janela que vem para a frente quando outra execução pede.
    void defineJanela(QWidget* janela) { m_janela = janela; }

    static QString nomeCanal(const QString& titulo);

Q_SIGNALS:
    void pedidoDeFrente(); // outra execução pediu esta instância na frente

private:
    void trazParaFrente();

    bool m_jaExiste = false;
    QByteArray m_arquivoTrava;
    int m_trava = -1; // arquivo de trava da instância, travado enquanto ela roda
    QLocalServer* m_servidor = nullptr;
    QPointer<QWidget> m_janela;
};
