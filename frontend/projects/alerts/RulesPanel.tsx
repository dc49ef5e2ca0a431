import { ShieldAlert, Trash2 } from "lucide-react";
import { useId } from "react";
import { deleteRule } from "./alert-actions";
import { ruleLine, type RuleView } from "./rule-view";

/** A project's threshold rules, each with its condition and a delete button that asks first. */
export function RulesPanel({ rules }: { rules: readonly RuleView[] }) {
  const title = useId();
  return (
    <section className="rules" aria-labelledby={title}>
      <h2 id={title} className="section-title">
        阈值规则
      </h2>
      <ul className="panel alert-list">
        {rules.map((rule, i) => (
          <li key={rule.id + "#" + i} className="list-item rule-row">
            <ShieldAlert size={18} className={rule.critical ? "rule-icon down" : "rule-icon warn"} aria-hidden />
            <div className="alert-main">
              <strong className="alert-title">{rule.name}</strong>
              <code className="rule-line">{ruleLine(rule)}</code>
            </div>
            <button type="button" className="icon-button" aria-label="删除规则" title="删除规则" onClick={() => void deleteRule(rule.id, rule.name)}>
              <Trash2 size={16} aria-hidden />
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
