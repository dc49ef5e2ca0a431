import { Link, useLocation } from "react-router-dom";
import { isActiveLink, type NavItem } from "./nav-items";

/** One navigation link with its icon, label and (on the alerts link) the badge. */
export function NavLinkItem({ item, badge, className }: { item: NavItem; badge: number; className: string }) {
  const { pathname } = useLocation();
  const active = isActiveLink(item.to, pathname);
  const Icon = item.icon;
  const count = item.badge && badge > 0 ? badge : 0;
  return (
    <Link to={item.to} className={`${className}${active ? " active" : ""}`} aria-current={active ? "page" : undefined}>
      <span className="nav-icon">
        <Icon size={20} aria-hidden />
        {count > 0 && (
          <span className="nav-badge" aria-hidden>
            {count > 99 ? "99+" : count}
          </span>
        )}
      </span>
      <span className="nav-label">
        {item.label}
        {/* The count is read after the visible label, so the name starts with what is seen. */}
        {count > 0 && <span className="visually-hidden">（{count}）</span>}
      </span>
    </Link>
  );
}
