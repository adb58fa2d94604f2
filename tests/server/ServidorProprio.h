#pragma once
// Servidor Firebird próprio de um teste (servidor-proprio.sh desta pasta), numa porta livre: o teste o para, o
// mata e o sobe de novo no meio da sessão, com os mesmos bancos. Os outros testes usam o servidor da execução.
#include <QString>
#include <QStringList>

struct ServidorProprio
{
    QString raiz; // pasta do servidor; os bancos ficam em raiz/bancos
    QString pid;
    int porta = 0;

    // Por que o teste não pode ter um servidor próprio (sem servidor de testes configurado, sem root nem sudo sem
    // senha para rodar o servidor como o usuário firebird); vazio quando pode.
    static QString Impedimento();
    static QString Roteiro();
    // Roda o roteiro e devolve o que ele imprimiu; uma falha encerra o teste.
    static QString Roda(const QStringList& argumentos);

    void inicia();
    // Cria o banco (quorvel-banco criar) na pasta de bancos deste servidor e devolve o endereço dele.
    QString criaBanco(const QString& arquivo);
    void para();
    void sobe();
    // O processo do servidor congelado (SIGSTOP) e descongelado: as conexões ficam abertas, e ninguém responde.
    void congela();
    void descongela();
    void apaga();
};
