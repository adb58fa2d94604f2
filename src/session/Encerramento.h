#pragma once
// Fim do programa por SIGTERM ou SIGINT (o ambiente gráfico os manda ao encerrar a sessão).
// O sinal só acorda o laço de eventos por um pipe; quem decide o que fazer é o programa, fora do tratador.
// O motor embutido do Firebird também trata esses sinais (desligaria as conexões): aqui ele é avisado de que
// o programa cuida do fim.
#include <QObject>

class QSocketNotifier;

namespace encerramento {

// Instala os tratadores de SIGTERM e SIGINT e o aviso ao motor do banco. Pode ser chamada mais de uma vez.
void Instala();

// Sinal recebido desde o início (0 quando nenhum chegou). Seguro de consultar a qualquer hora.
int SinalRecebido();

} // namespace encerramento

// Emite pedido() no laço de eventos quando chega um sinal de fim (uma vez por sinal).
class AvisoDeEncerramento : public QObject
{
    Q_OBJECT
public:
    explicit AvisoDeEncerramento(QObject* parent = nullptr);

Q_SIGNALS:
    void pedido(int sinal);

private:
    QSocketNotifier* m_aviso = nullptr;
};
