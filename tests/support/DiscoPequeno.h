#pragma once
// Um disco pequeno de verdade para os testes de disco cheio: um tmpfs montado numa pasta (pede root), que se
// enche deixando livres só os bytes pedidos.
#include <QString>

class DiscoPequeno
{
public:
    // Monta um tmpfs do tamanho dado ("4m") na pasta, criada se preciso, só de leitura se pedido; desmonta no fim.
    explicit DiscoPequeno(const QString& pasta, const QString& tamanho = QStringLiteral("4m"), bool soLeitura = false);
    ~DiscoPequeno();
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;

    bool montado() const { return m_motivo.isEmpty(); }
    QString motivo() const { return m_motivo; } // por que não montou, para o QSKIP
    QString pasta() const { return m_pasta; }
    // Ocupa o espaço livre com um arquivo ".enchimento" na raiz, deixando 'folga' bytes (múltiplo da página de
    // 4 KiB do tmpfs); falso quando não consegue.
    bool enche(qint64 folga = 0);

    static constexpr qint64 kPagina = 4096;

private:
    QString m_pasta;
    QString m_motivo;
};
