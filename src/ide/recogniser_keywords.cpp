#include "ide/recogniser_keywords.h"

#include <algorithm>
#include <unordered_map>

namespace trell {

const std::vector<RecogniserKeyword>& RecogniserKeywords() {
    using R = KeywordRule;
    static const std::vector<RecogniserKeyword> table = {
        // Header and declaration lines.
        {"PIC", R::Pic},
        {"FREQ", R::Freq},
        {"OSCILLATORRC", R::OscillatorRC},
        {"OSCILLATORCRYSTAL", R::OscillatorCrystal},
        {"STARTADDRESS", R::Ignored},
        {"BYTE", R::Declaration, 1},
        {"WORD", R::Declaration, 2},
        {"SBYTE", R::Declaration, 3},
        {"SWORD", R::Declaration, 4},
        {"REAL", R::Declaration, 5},

        // One text box.
        {"INCLUDE", R::Include},
        {"CALL", R::Squeezed},
        {"PROC", R::Squeezed},
        {"FOR", R::Squeezed},
        {"GOSUB", R::Squeezed},
        {"GOTO", R::Squeezed},
        {"SETPORT", R::Squeezed},
        {"PINHIGH", R::Squeezed},
        {"PINLOW", R::Squeezed},
        {"PORTOUT", R::Squeezed},
        {"PINRD", R::Squeezed},
        {"PORTRD", R::Squeezed},
        {"DELAY", R::Delay},

        // No operands.
        {"ENDPROC", R::Fixed},
        {"NEXT", R::Fixed},
        {"ENDIF", R::Fixed},
        {"ELSE", R::Fixed},
        {"RETURN", R::Fixed},
        {"CLEAR", R::Fixed},
        {"SLEEP", R::Fixed},
        {"ADC_START", R::Fixed},
        {"ADC_WAIT", R::Fixed},
        {"ADC_ON", R::Fixed},
        {"ADC_OFF", R::Fixed},
        {"WAIT_TX", R::Fixed},
        {"WAIT_RX", R::Fixed},
        {"IR_ADC_BEGIN", R::WholeLine},
        {"IR_ADC_END", R::WholeLine},
        {"IR_PWM_BEGIN", R::WholeLine},
        {"IR_PWM_END", R::WholeLine},
        {"IR_TX_BEGIN", R::WholeLine},
        {"IR_TX_END", R::WholeLine},
        {"IR_RX_BEGIN", R::WholeLine},
        {"IR_RX_END", R::WholeLine},
        {"IR_TIMER_BEGIN", R::WholeLine},
        {"IR_TIMER_END", R::WholeLine},
        {"IR_COUNTER_BEGIN", R::WholeLine},
        {"IR_COUNTER_END", R::WholeLine},
        {"IR_COMPARE_BEGIN", R::WholeLine},
        {"IR_COMPARE_END", R::WholeLine},
        {"IR_CAPTURE_BEGIN", R::WholeLine},
        {"IR_CAPTURE_END", R::WholeLine},
        {"IR_EXT_BEGIN", R::WholeLine},
        {"IR_EXT_END", R::WholeLine},
        {"IR_PORTB_BEGIN", R::WholeLine},
        {"IR_PORTB_END", R::WholeLine},
        {"IR_COMPARATOR_BEGIN", R::WholeLine},
        {"IR_COMPARATOR_END", R::WholeLine},
        {"MEM_INIT", R::Fixed},
        {"TIMER_START", R::Fixed},
        {"TIMER_STOP", R::Fixed},
        {"TIMER_COUNTDOWN", R::Fixed},
        {"COUNTER_START", R::Fixed},
        {"COUNTER_RESET", R::Fixed},
        {"INTERRUPT_ENABLE", R::Fixed},
        {"INTERRUPT_DISABLE", R::Fixed},
        {"COMPARATOR_WAIT", R::Fixed},
        {"LCD_HOME", R::Fixed},
        {"LCD_CLEAR", R::Fixed},

        // Statements with a loader.
        {"ADC_CONFIG", R::Squeezed},
        {"ADC_STORE", R::Squeezed},
        {"COMPARATOR_CONFIG", R::Squeezed},
        {"COMPARATOR_READ", R::Squeezed},
        {"PWM_CONFIG", R::Squeezed},
        {"PWM_PERIOD", R::Squeezed},
        {"PWM_DUTY", R::Squeezed},
        {"PWM_REG", R::Squeezed},
        {"PWM_OFF", R::Squeezed},
        {"TIMER_CONFIG", R::Squeezed},
        {"TIMER_READ", R::Squeezed},
        {"TIMER_WRITE", R::Squeezed},
        {"TIMER_RT", R::Squeezed},
        {"COUNTER_CONFIG", R::Squeezed},
        {"COUNTER_READ", R::Squeezed},
        {"COUNTER_WRITE", R::Squeezed},
        {"CAPTURE_CONFIG", R::Squeezed},
        {"CAPTURE_READ", R::Squeezed},
        {"CAPTURE_OFF", R::Squeezed},
        {"CAPTURE_WAIT", R::Squeezed},
        {"COMPARE_CONFIG", R::Squeezed},
        {"COMPARE_READ", R::Squeezed},
        {"COMPARE_OFF", R::Squeezed},
        {"COMPARE_WRITE", R::Squeezed},
        {"COMPARE_WAIT", R::Squeezed},
        {"COMPARE_TIMER", R::Squeezed},
        {"INTERRUPT_EXT", R::Squeezed},
        {"INTERRUPT_PORTB", R::Squeezed},
        {"USART_CONFIG", R::Squeezed},
        {"RX_STORE", R::Squeezed},
        {"TX_LOAD", R::Squeezed},
        {"RX_ERR_CHK", R::Squeezed},
        {"MEM_READ", R::Squeezed},
        {"MEM_WRITE", R::Squeezed},
        {"EEPROM_READ", R::Squeezed},
        {"EEPROM_WRITE", R::Squeezed},
        {"LCD_CONFIG", R::Squeezed},
        {"LCD_MODE", R::Squeezed},
        {"LCD_CONTROL", R::Squeezed},
        {"LCD_SHIFT", R::Squeezed},
        {"PRINT", R::Spaced},
        {"SPI_CONFIG", R::Spaced},
        {"SPI_SEND", R::Spaced},
        {"SPI_RECEIVE", R::Spaced},
        {"SPI_ERR_CHK", R::Spaced},
        {"PEEK", R::Squeezed},
        {"POKE", R::Squeezed},
        {"FLOAT", R::Squeezed},
        {"SHIFT", R::Spaced},

        // Nine-bit USART transfers: the language names them, but no dialog
        // records them.
        {"RX9_STORE", R::NoStatement},
        {"TX9_LOAD", R::NoStatement},

        // Inline assembly.
        {".", R::InlineAssembly},
        {"*", R::InlineAssembly},
        {"#", R::InlineAssembly},
    };
    return table;
}

const RecogniserKeyword* FindRecogniserKeyword(std::string_view candidate) {
    static const std::unordered_map<std::string_view, const RecogniserKeyword*> index = [] {
        std::unordered_map<std::string_view, const RecogniserKeyword*> m;
        for (const RecogniserKeyword& k : RecogniserKeywords()) m.emplace(k.keyword, &k);
        return m;
    }();
    const auto it = index.find(candidate);
    return it == index.end() ? nullptr : it->second;
}

std::size_t LongestRecogniserKeyword() {
    static const std::size_t longest = [] {
        std::size_t n = 0;
        for (const RecogniserKeyword& k : RecogniserKeywords()) n = std::max(n, k.keyword.size());
        return n;
    }();
    return longest;
}

}  // namespace trell
