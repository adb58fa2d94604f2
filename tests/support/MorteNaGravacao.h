#pragma once
// Um processo morto de propósito no meio de uma gravação: o próprio executável de teste, chamado de novo como a
// estação "grava-e-para", começa a gravar um arquivo, escreve uma parte, para e leva SIGKILL.
#include <QString>
#include <QStringList>

// Modos: "programa" (arquivo::Gravacao), "nome" (arquivo::GravaPeloNome, como a planilha), "semnome"
// (arquivo::Gravacao num processo sem /proc, onde o Qt não faz temporários sem nome, como num disco de rede ou num
// pendrive; pede root) e "criar" (a criação de um banco local, parada entre duas instruções).
struct Morte
{
    bool morta = false; // morreu parado no meio da gravação
    bool pular = false; // o modo não se pode provocar aqui (sem root)
    QString motivo;     // por que não morreu no meio
    qint64 pid = 0;     // o do processo morto
};
Morte MataNoMeioDaGravacao(const QString& modo, const QString& caminho);

// A estação; quem usa MataNoMeioDaGravacao a registra: RegistraEstacao("grava-e-para", GravaEPara).
int GravaEPara(const QStringList& argumentos);
