#pragma once
// Onde fica o cursor quando um campo recebe o foco. Posto pelo teclado (Tab, Enter que leva ao próximo, atalho) ou
// pelo programa, o texto do campo fica selecionado e o que se digita o substitui; numa caixa com máscara o cursor
// vai para o primeiro branco (cheia, para a primeira posição). Só o clique do mouse põe o cursor dentro do texto,
// onde se clicou.
class QWidget;

namespace ui {

// Instala a regra no programa todo (uma vez; chamadas seguintes não fazem nada). Uma janela que volta a ficar
// ativa devolve o campo como estava, salvo o primeiro campo da janela e o campo que o programa pediu com Foco.
void SelecaoAoEntrar();

// O programa põe o cursor no campo, pela regra: também no campo que já tem o foco (em que nenhuma entrada de foco
// acontece, como depois de "Novo" escrever nele), na janela ainda inativa (vale quando ela fica ativa) e dentro da
// conferência da saída do próprio campo (vale quando a saída termina). Toda tela põe o foco num campo por aqui.
void Foco(QWidget* campo);

} // namespace ui
