# Bash completion for kostra and vendix. The commands, their options and the
# values an option or argument takes are read from the program's own --help,
# so the completion always matches the program installed.
#
#   kostra <Tab>                 the commands
#   kostra export <Tab>          inventory, recipes or menu
#   kostra export --<Tab>        the options of export
#   kostra export --format <Tab> csv or json
#   kostra import-costs <Tab>    file names (as after --map, --data, --output)

# The help text of the program, or of one of its commands.
_kostra_help()
{
    "$1" ${2:+"$2"} --help 2>/dev/null
}

# The option names of a help text, one a line.
_kostra_options()
{
    sed -n 's/^  \(-[A-Za-z0-9],\)\{0,1\}\(--[A-Za-z0-9-]*\).*/\1\2/p' | tr ',' '\n'
}

# The values a help line lists as {a,b,c} after the word given, one a line.
_kostra_values_of()
{
    local word=$1
    sed -n "s/^  \\(-[A-Za-z0-9],\\)\\{0,1\\}$word [A-Z]*:{\\([^}]*\\)}.*/\\2/p" | tr ',' '\n'
}

# True when the option named takes a value (its help line names a type).
_kostra_takes_value()
{
    grep -q "^  \\(-[A-Za-z0-9],\\)\\{0,1\\}$1 [A-Z]"
}

_kostra_complete()
{
    local program=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} prev= command= i
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            -*) ;;
            *) command=${COMP_WORDS[i]}; break ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "$(_kostra_help "$program" | _kostra_options)" -- "$cur"))
        else
            local commands
            commands=$(_kostra_help "$program" |
                sed -n '/^Subcommands:/,/^$/s/^  \([a-z][a-z0-9-]*\)\( .*\)\{0,1\}$/\1/p')
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return 0
    fi

    local help values
    help=$(_kostra_help "$program" "$command")
    if [[ $prev == -* ]] && printf '%s\n' "$help" | _kostra_takes_value "$prev"; then
        values=$(printf '%s\n' "$help" | _kostra_values_of "$prev")
        # A value from a list, or else a file or folder name (the default).
        [[ -n $values ]] && COMPREPLY=($(compgen -W "$values" -- "$cur"))
        return 0
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(printf '%s\n' "$help" | _kostra_options)" -- "$cur"))
        return 0
    fi
    # An argument: the words it may be, if the help lists them; else file names.
    values=$(printf '%s\n' "$help" | sed -n '/^Positionals:/,/^$/s/^  [a-z]* [A-Z]*:{\([^}]*\)}.*/\1/p' | tr ',' '\n')
    [[ -n $values ]] && COMPREPLY=($(compgen -W "$values" -- "$cur"))
    return 0
}

complete -o default -o bashdefault -F _kostra_complete kostra vendix
