#pragma once
// Esperas com limite no cliente do banco. Toda chamada ao cliente do Firebird deste processo (as do driver QIBASE
// do Qt e as diretas) passa por aqui:
// - cada transação começada sem parâmetros (as do driver) espera uma linha travada por outra conexão no máximo
//   travaSeg segundos (o motor então recusa como conflito);
// - cada conexão com um servidor desiste de um servidor que não responde em conexaoSeg segundos;
// - uma chamada a um servidor que dura mais de limiarMs é vigiada de outro fio: o vigia sonda o servidor (uma
//   conexão própria, com o mesmo limite) e, enquanto ele responde, a chamada segue; quando não responde, as
//   conexões com ele são canceladas, e a chamada presa volta com o erro de conexão perdida.

namespace clientebanco {

struct Limites
{
    int travaSeg = 3;       // espera por uma linha travada
    int conexaoSeg = 3;     // resposta do servidor ao conectar (também na sonda)
    int limiarMs = 1000;    // duração de uma chamada a partir da qual o servidor é sondado
    int intervaloMs = 2500; // entre duas sondas do mesmo servidor, com a chamada ainda presa
};

// Liga o vigia (uma vez; as outras chamadas não fazem nada). A abertura de cada conexão chama.
void Liga();

Limites LimitesAtuais();
void DefineLimites(const Limites& limites); // para os testes

// Quantas sondas o vigia fez e quantas vezes cancelou as conexões de um servidor que não respondeu.
int Sondagens();
int Cancelamentos();

} // namespace clientebanco
